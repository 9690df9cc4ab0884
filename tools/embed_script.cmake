# Turns a text file into a C++ source holding it as a char array:
#   cmake -DIN=file -DOUT=file.cpp -DSYMBOL=name -P embed_script.cmake
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}.tmp" "// Generated from ${IN}; do not edit.\nextern const char ${SYMBOL}[];\nconst char ${SYMBOL}[] = {${bytes}0x00};\n")
file(RENAME "${OUT}.tmp" "${OUT}")
