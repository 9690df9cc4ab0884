# Turns a text file into a C++ source holding it as a char array:
#   cmake -DIN=file -DOUT=file.cpp -DSYMBOL=name -P embed_script.cmake
# Every byte is written as a \x escape in a string literal, so any byte (UTF-8 in a comment
# included) compiles; the literal's own terminating zero ends the text.
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${hex}")
file(WRITE "${OUT}.tmp" "// Generated from ${IN}; do not edit.\nextern const char ${SYMBOL}[];\nconst char ${SYMBOL}[] = \"${bytes}\";\n")
file(RENAME "${OUT}.tmp" "${OUT}")
