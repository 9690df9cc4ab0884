// Every fly-back of every level, picked again while it still flies home. A row names the
// walkthrough line where the child picks the tool (a `drag` or `down` from the tool's place): the
// walkthrough is played up to that line, the tool is picked there, carried to the row's release
// point, where it has no job, let go, and picked again 0.2 s into its flight. A level whose rules
// take that pick keeps the tool in the hand: what the finger carried follows it again and what the
// pick took off the plate stays off. A level that stays busy until the flight ends refuses it: the
// tool lands and its thumbnail is back. A row is one line: the level, the pick line, a release
// point off the job's targets, and whether the pick again is taken or refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/engine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sim_play.h"

namespace {

using eng::Vec2;
using testing_support::runFor;

enum class Pick { Taken, Refused };

struct Row {
    const char* level;     // folder under tests/levels/
    const char* pickLine;  // the walkthrough's line that picks the tool, from its start
    Vec2 release;          // where the finger lets go, on no job's target
    Pick expect;
    int nth = 1;           // which of the walkthrough's lines that start so, when it repeats
};

const Row kRows[] = {
    // The sports car takes every tool and part again in flight.
    {"sportscar", "drag 126 67 315 198", {512, 740}, Pick::Taken},  // air pump
    {"sportscar", "down 195 98", {512, 740}, Pick::Taken},  // welding machine
    {"sportscar", "drag 191 122 300 350", {100, 600}, Pick::Taken},  // hammer
    {"sportscar", "down 186 97", {512, 740}, Pick::Taken},  // hand file
    {"sportscar", "down 184 97", {512, 740}, Pick::Taken},  // coping saw
    {"sportscar", "down 183 103", {512, 740}, Pick::Taken},  // paper sander
    {"sportscar", "down 181 108", {512, 740}, Pick::Taken},  // brush
    {"sportscar", "drag 51 270 144 120", {512, 740}, Pick::Taken},  // front accessories damage
    {"sportscar", "drag 458 439 144 120", {512, 740}, Pick::Taken},  // side mirror damage
    {"sportscar", "drag 547 481 144 120", {512, 740}, Pick::Taken},  // front glass damage
    {"sportscar", "drag 428 484 144 120", {512, 740}, Pick::Taken},  // front mirror damage
    {"sportscar", "drag 911 283 144 120", {512, 740}, Pick::Taken},  // silencer damage
    {"sportscar", "drag 182 103 180 288", {900, 650}, Pick::Taken},  // plastic wrap
    {"sportscar", "down 197 101", {512, 740}, Pick::Taken},  // paint gun
    {"sportscar", "down 176 144", {512, 740}, Pick::Taken},  // paint liquid gun
    {"sportscar", "down 184 107", {512, 740}, Pick::Taken},  // polishing
    {"sportscar", "drag 267 301 144 120", {512, 740}, Pick::Taken},  // front tyre plastic wrap
    {"sportscar", "drag 723 308 144 120", {512, 740}, Pick::Taken},  // back tyre plastic wrap
    {"sportscar", "drag 555 485 144 120", {512, 740}, Pick::Taken},  // mirror plastic wrap
    {"sportscar", "drag 425 474 144 120", {512, 740}, Pick::Taken},  // front mirror plastic wrap
    {"sportscar", "drag 187 101 63 294", {512, 740}, Pick::Taken},  // front accessories
    {"sportscar", "drag 183 97 428 484", {100, 600}, Pick::Taken},  // front mirror
    {"sportscar", "drag 182 101 547 481", {512, 740}, Pick::Taken},  // front glass damage
    {"sportscar", "drag 186 115 458 439", {512, 740}, Pick::Taken},  // side mirror
    {"sportscar", "drag 187 103 892 300", {512, 740}, Pick::Taken},  // silencer
    {"sportscar", "down 184 114", {512, 740}, Pick::Taken},  // polisher
    {"sportscar", "down 186 104", {512, 740}, Pick::Taken},  // coating
    // The car: its crane is left out, as the first move from where it waits reaches its drop box.
    {"car", "drag 219 80 700 145", {512, 740}, Pick::Taken},  // wrench
    {"car", "drag 219 80 645 290", {850, 300}, Pick::Taken},  // welding tool
    {"car", "drag 314 81 278 213", {512, 740}, Pick::Taken},  // car bearing
    {"car", "drag 433 82 279 209", {512, 740}, Pick::Taken},  // car tyre
    {"car", "drag 533 84 191 226", {512, 740}, Pick::Taken},  // car front bumper
    {"car", "drag 620 84 794 226", {512, 740}, Pick::Taken},  // car rear bumper
    {"car", "drag 706 81 470 301", {512, 740}, Pick::Taken},  // car handle
    {"car", "down 220 111", {512, 740}, Pick::Taken},  // spray
    {"car", "drag 290 87 330 322", {512, 740}, Pick::Taken},  // mirror
    {"car", "drag 393 85 576 345", {512, 740}, Pick::Taken},  // car rear glass frame
    {"car", "drag 525 86 421 345", {900, 650}, Pick::Taken},  // car front glass frame
    {"car", "drag 635 85 201 285", {512, 740}, Pick::Taken},  // car front light
    {"car", "drag 704 86 804 279", {512, 740}, Pick::Taken},  // car back light
    {"car", "drag 356 85 422 344", {100, 600}, Pick::Taken},  // front glass
    {"car", "drag 495 85 576 343", {100, 600}, Pick::Taken},  // back glass
    // The auto rickshaw; the water bottle keeps the level busy while it flies.
    {"autorickshaw", "drag 201 80 850 284", {512, 740}, Pick::Taken},  // key
    {"autorickshaw", "drag 181 70 205 141", {512, 740}, Pick::Taken},  // wrench
    {"autorickshaw", "drag 133 52 420 570", {100, 600}, Pick::Taken},  // pick driver
    {"autorickshaw", "down 182 104", {512, 740}, Pick::Taken},  // tissue
    {"autorickshaw", "drag 124 56 359 246", {512, 740}, Pick::Taken},  // screwdriver
    {"autorickshaw", "drag 176 66 340 284", {100, 600}, Pick::Taken},  // fixing plate
    {"autorickshaw", "drag 124 56 354 268", {512, 740}, Pick::Taken},  // screwdriver
    {"autorickshaw", "drag 483 313 124 158", {512, 740}, Pick::Taken},  // broken spring
    {"autorickshaw", "drag 176 66 483 313", {512, 740}, Pick::Taken},  // new spring
    {"autorickshaw", "drag 187 67 696 472", {512, 740}, Pick::Taken},  // hammer
    {"autorickshaw", "drag 181 70 227 247", {100, 600}, Pick::Taken},  // wrench
    {"autorickshaw", "down 218 78", {512, 740}, Pick::Taken},  // welding tool
    {"autorickshaw", "drag 176 64 573 386", {512, 740}, Pick::Taken},  // caulking gun
    {"autorickshaw", "drag 461 358 124 158", {512, 740}, Pick::Taken},  // dirty swash plate
    {"autorickshaw", "drag 182 58 461 358", {100, 600}, Pick::Taken},  // new swash plate
    {"autorickshaw", "drag 181 70 227 247", {100, 600}, Pick::Taken, 2},  // wrench, screws back in
    {"autorickshaw", "down 173 66", {512, 740}, Pick::Taken},  // brush
    {"autorickshaw", "drag 174 120 357 590", {512, 740}, Pick::Refused},  // water bottle
    {"autorickshaw", "drag 178 108 364 364", {100, 600}, Pick::Taken},  // spray
    {"autorickshaw", "drag 712 492 464 420", {512, 740}, Pick::Taken},  // paint gun
    {"autorickshaw", "drag 573 148 352 620", {512, 740}, Pick::Taken},  // gas cap
    {"autorickshaw", "drag 540 446 124 158", {512, 740}, Pick::Taken},  // bulb piece
    {"autorickshaw", "drag 495 409 124 158", {512, 740}, Pick::Taken},  // broken bulb
    {"autorickshaw", "drag 183 67 495 422", {512, 740}, Pick::Taken},  // new bulb
    // The scooter.
    {"scooter", "drag 512 384 177 85", {512, 740}, Pick::Taken},  // cap
    {"scooter", "drag 214 114 521 420", {512, 740}, Pick::Taken},  // petrol pump
    {"scooter", "drag 222 146 661 419", {512, 740}, Pick::Taken},  // bleach
    {"scooter", "drag 230 124 501 79", {850, 300}, Pick::Taken},  // water hose
    {"scooter", "drag 214 114 521 420", {512, 740}, Pick::Taken, 2},  // petrol pump, again
    {"scooter", "drag 222 88 521 409", {512, 740}, Pick::Taken},  // cap
    {"scooter", "drag 222 88 546 400", {100, 600}, Pick::Taken},  // petrol nozzle
    {"scooter", "down 222 146", {512, 740}, Pick::Taken},  // spray
    {"scooter", "drag 222 146 600 450", {512, 740}, Pick::Taken},  // acid
    {"scooter", "down 228 114", {512, 740}, Pick::Taken},  // brush
    {"scooter", "down 222 146", {850, 300}, Pick::Taken, 2},  // water spray
    {"scooter", "down 219 91", {512, 740}, Pick::Taken},  // towel
    {"scooter", "drag 246 109 520 432", {512, 740}, Pick::Taken},  // pen
    {"scooter", "drag 228 96 432 589", {100, 600}, Pick::Taken},  // screwdriver
    {"scooter", "drag 512 384 177 85", {512, 740}, Pick::Taken, 2},  // meter cover
    {"scooter", "drag 203 91 909 181", {512, 740}, Pick::Taken},  // electric tool
    {"scooter", "drag 226 81 512 384", {100, 600}, Pick::Taken},  // meter cover
    {"scooter", "drag 145 81 302 589", {512, 740}, Pick::Taken},  // new screw
    {"scooter", "drag 228 96 432 578", {100, 600}, Pick::Taken},  // screwdriver
    {"scooter", "drag 223 85 672 326", {512, 740}, Pick::Taken},  // plier
    {"scooter", "drag 223 85 512 384", {512, 740}, Pick::Taken},  // key
    {"scooter", "down 621 434", {512, 740}, Pick::Taken},  // old seat
    {"scooter", "drag 221 82 521 409", {100, 600}, Pick::Taken},  // new seat
    // The ambulance re-arms a tool only when it has landed; the pliers are taken again at once.
    // Its damaged circuits and old oil tank go back to their places at once, with no flight.
    {"ambulance", "down 231.66 73.2", {512, 740}, Pick::Refused},  // hose
    {"ambulance", "down 225.35 118.8", {512, 740}, Pick::Refused},  // tissues
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused},  // screwdriver, screws out
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Taken, 5},  // pliers, paper
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 6},  // blower
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 7},  // tester
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Taken, 8},  // pliers, cable
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 9},  // new cable
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 10},  // light unit 1
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 11},  // light unit 2
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 12},  // golden circuit 1
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 13},  // light mirror 1
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 14},  // golden circuit 2
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 15},  // light mirror 2
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 16},  // new paper
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 17},  // screwdriver, cover screws in
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 21},  // screwdriver, engine screws out
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 24},  // brush
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 25},  // oil can, pulleys
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 28},  // yellow pulley
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 29},  // pink pulley
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 30},  // green pulley
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 31},  // screwdriver, engine screws in
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 34},  // wrench, cap open
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 35},  // new oil tank
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 36},  // wrench, cap tight
    {"ambulance", "down 228.06 88.8", {512, 740}, Pick::Refused, 37},  // oil can, tank
    // The fire truck takes every tool and part again in flight.
    {"firetruck", "down 142 86", {512, 740}, Pick::Taken},  // jack
    {"firetruck", "down 161 98", {512, 740}, Pick::Taken},  // welder
    {"firetruck", "drag 263 434 144 120", {512, 740}, Pick::Taken},  // broken window
    {"firetruck", "drag 183 118 232 475", {512, 740}, Pick::Taken},  // glue
    {"firetruck", "drag 178 102 254 431", {512, 740}, Pick::Taken},  // new window
    {"firetruck", "down 165 118", {512, 740}, Pick::Taken},  // vacuum
    {"firetruck", "down 165 118", {512, 740}, Pick::Taken, 2},  // scratch remover
    {"firetruck", "drag 130 107", {512, 740}, Pick::Taken},  // wire 1
    {"firetruck", "drag 169 107", {512, 740}, Pick::Taken},  // wire 2
    {"firetruck", "drag 207 107", {512, 740}, Pick::Taken},  // wire 3
    {"firetruck", "drag 244 107", {512, 740}, Pick::Taken},  // wire 4
    {"firetruck", "drag 523 528", {512, 740}, Pick::Taken},  // rail 2
    {"firetruck", "drag 524 539", {512, 740}, Pick::Taken},  // rail 1
    {"firetruck", "drag 249 222", {512, 740}, Pick::Taken},  // rung 1
    {"firetruck", "drag 306 187", {512, 740}, Pick::Taken},  // rung 2
    {"firetruck", "drag 332 240", {100, 600}, Pick::Taken},  // rung 3
    {"firetruck", "drag 425 206", {100, 600}, Pick::Taken},  // rung 4
    {"firetruck", "drag 484 208", {512, 740}, Pick::Taken},  // rung 5
    {"firetruck", "drag 548 203", {512, 740}, Pick::Taken},  // rung 6
    {"firetruck", "drag 612 208", {512, 740}, Pick::Taken},  // rung 7
    {"firetruck", "drag 681 205", {512, 740}, Pick::Taken},  // rung 8
    {"firetruck", "drag 761 216", {512, 740}, Pick::Taken},  // rung 9
    {"firetruck", "drag 444 246 144 120", {512, 740}, Pick::Taken},  // broken cone
    {"firetruck", "drag 187 137 444 246", {512, 740}, Pick::Taken},  // new cone
    {"firetruck", "down 187 112", {512, 740}, Pick::Taken},  // brush
    {"firetruck", "drag 185 101 681 395", {100, 600}, Pick::Taken},  // tape 1
    {"firetruck", "drag 185 101 451 524", {100, 600}, Pick::Taken},  // tape 2
    {"firetruck", "drag 185 101 580 562", {100, 600}, Pick::Taken},  // tape 3
    {"firetruck", "drag 186 132", {512, 740}, Pick::Taken},  // first-aid item 1
    {"firetruck", "drag 184 98", {512, 740}, Pick::Taken},  // first-aid item 2
    {"firetruck", "drag 185 102", {512, 740}, Pick::Taken},  // first-aid item 3
    {"firetruck", "drag 182 104 603", {512, 740}, Pick::Taken},  // first-aid item 4
    {"firetruck", "drag 182 104 657", {512, 740}, Pick::Taken},  // first-aid item 5
    {"firetruck", "drag 178 100", {512, 740}, Pick::Taken},  // first-aid item 6
    {"firetruck", "drag 185 131", {512, 740}, Pick::Taken},  // first-aid item 7
    {"firetruck", "drag 185 115", {512, 740}, Pick::Taken},  // first-aid item 8
    {"firetruck", "drag 126 67 337 158", {512, 740}, Pick::Taken},  // air pump
    // The ice-cream van re-arms a tool with a ready flag only when it has landed; the others are
    // taken. Its wire ends, back home in 0.2 s, have their own release test.
    {"icecreamvan", "drag 297 153 489 158", {512, 740}, Pick::Taken},  // jack
    {"icecreamvan", "down 201 146", {512, 740}, Pick::Refused},  // acid, screws
    {"icecreamvan", "down 220 84", {512, 740}, Pick::Refused},  // wrench, screws out
    {"icecreamvan", "down 201 146", {512, 740}, Pick::Refused, 5},  // acid, hub
    {"icecreamvan", "down 228 114", {512, 740}, Pick::Taken},  // brush
    {"icecreamvan", "down 232 126", {512, 740}, Pick::Refused},  // hose
    {"icecreamvan", "drag 228 97 591 366", {512, 740}, Pick::Taken},  // glue
    {"icecreamvan", "drag 220 92 544 281", {512, 740}, Pick::Refused},  // tape
    {"icecreamvan", "drag 220 92 513 378", {512, 740}, Pick::Taken},  // new middle
    {"icecreamvan", "drag 302 64", {512, 740}, Pick::Taken},  // new screw 1
    {"icecreamvan", "drag 247 90", {512, 740}, Pick::Taken},  // new screw 2
    {"icecreamvan", "drag 196 62", {512, 740}, Pick::Taken},  // new screw 3
    {"icecreamvan", "drag 144 89", {512, 740}, Pick::Taken},  // new screw 4
    {"icecreamvan", "down 220 84", {512, 740}, Pick::Refused, 5},  // wrench, tightening
    {"icecreamvan", "drag 216 130 850 154", {512, 740}, Pick::Taken},  // air pump
    {"icecreamvan", "down 216 130", {512, 740}, Pick::Refused},  // spray, inside
    {"icecreamvan", "down 223 88", {512, 740}, Pick::Taken},  // towel, inside
    {"icecreamvan", "down 221 108", {512, 740}, Pick::Refused},  // dryer
    {"icecreamvan", "down 223 88", {512, 740}, Pick::Taken, 2},  // towel, air conditioner
    {"icecreamvan", "drag 594 20 774 128", {512, 740}, Pick::Refused},  // plug
    {"icecreamvan", "down 216 130", {512, 740}, Pick::Refused, 2},  // spray, headlight
    {"icecreamvan", "down 226 102", {512, 740}, Pick::Taken},  // second brush
    {"icecreamvan", "drag 209 94 563 451", {512, 740}, Pick::Refused},  // uv
    // The truck takes every tool and part again in flight. The roof and the white plastic
    // thumbnail go back at once, with no flight; the top and front panels fly home as the parts
    // themselves in place of the copies the finger carried.
    {"truck", "drag 156 78 510 146", {512, 740}, Pick::Taken},  // jack
    {"truck", "down 184 80", {512, 740}, Pick::Taken},  // wrench, wheel screws
    {"truck", "drag 531 374 125 180", {512, 740}, Pick::Taken},  // loose wheel
    {"truck", "drag 895 215", {512, 740}, Pick::Taken},  // bumper
    {"truck", "drag 908 253", {512, 740}, Pick::Taken},  // back light
    {"truck", "drag 750 421", {512, 740}, Pick::Taken},  // back panel
    {"truck", "drag 763 348", {512, 740}, Pick::Taken},  // wooden back
    {"truck", "down 145 78", {512, 740}, Pick::Taken},  // welder, first seam
    {"truck", "down 156 120", {512, 740}, Pick::Taken},  // hammer
    {"truck", "drag 768 268", {512, 740}, Pick::Taken},  // damage patch
    {"truck", "down 182 79", {512, 740}, Pick::Taken},  // glue
    {"truck", "down 145 78", {512, 740}, Pick::Taken, 2},  // welder, second seam
    {"truck", "drag 156 78 765 270", {512, 740}, Pick::Taken},  // grey part 3
    {"truck", "drag 156 78 758 385", {512, 740}, Pick::Taken},  // grey part 2
    {"truck", "drag 156 78 639 479", {512, 740}, Pick::Taken},  // grey part 1
    {"truck", "drag 156 78 737 400", {512, 740}, Pick::Taken},  // blue plastic
    {"truck", "drag 155 78 498 385", {512, 740}, Pick::Taken},  // white plastic
    {"truck", "down 183 112", {512, 740}, Pick::Taken},  // spray, first part
    {"truck", "down 183 112", {512, 740}, Pick::Taken, 2},  // spray, second part
    {"truck", "down 183 112", {512, 740}, Pick::Taken, 3},  // spray, third part
    {"truck", "drag 156 78 901 196", {512, 740}, Pick::Taken},  // new bumper
    {"truck", "drag 156 78 901 256", {512, 740}, Pick::Taken},  // new back light
    {"truck", "down 184 80", {512, 740}, Pick::Taken, 6},  // wrench, old bearing screws
    {"truck", "drag 527 415 208 122", {512, 740}, Pick::Taken},  // old bearing
    {"truck", "drag 197 163 526 412", {512, 740}, Pick::Taken},  // new bearing
    {"truck", "drag 200 96 526", {512, 740}, Pick::Taken},  // bearing screw 1
    {"truck", "drag 236 91 609", {512, 740}, Pick::Taken},  // bearing screw 2
    {"truck", "drag 197 56 528", {512, 740}, Pick::Taken},  // bearing screw 3
    {"truck", "drag 240 58 444", {512, 740}, Pick::Taken},  // bearing screw 4
    {"truck", "down 184 80", {512, 740}, Pick::Taken, 10},  // wrench, bearing screws
    {"truck", "drag 156 78 527 407", {512, 740}, Pick::Taken},  // wheel
    {"truck", "drag 200 96 511", {512, 740}, Pick::Taken},  // wheel screw 1
    {"truck", "drag 236 91 549", {512, 740}, Pick::Taken},  // wheel screw 2
    {"truck", "drag 197 56 561", {512, 740}, Pick::Taken},  // wheel screw 3
    {"truck", "drag 240 58 526", {512, 740}, Pick::Taken},  // wheel screw 4
    {"truck", "drag 169 55 494", {512, 740}, Pick::Taken},  // wheel screw 5
    {"truck", "down 184 80", {512, 740}, Pick::Taken, 14},  // wrench, wheel screws back
    {"truck", "drag 341 35 772 176", {512, 740}, Pick::Taken},  // tyre, rear
    {"truck", "drag 462 38 285 172", {512, 740}, Pick::Taken},  // tyre, front
    {"truck", "drag 462 46 680 280", {512, 740}, Pick::Taken},  // nozzle
    // The bus and the small car stay busy until the flight has ended: the touch is refused.
    {"bus", "drag 85 40 737 170", {512, 740}, Pick::Refused},  // petrol nozzle
    {"bus", "drag 150 100 292 245", {512, 740}, Pick::Refused},  // oil
    {"bus", "drag 150 70 270 170", {512, 740}, Pick::Refused},  // wrench
    {"bus", "drag 80 60 270 170", {512, 740}, Pick::Refused},  // front wheel
    {"bus", "drag 150 70 270 170", {512, 740}, Pick::Refused, 2},  // new wheel screw
    {"bus", "drag 150 70 270 140", {512, 740}, Pick::Refused},  // wrench
    {"bus", "drag 150 70 542 362", {512, 740}, Pick::Refused},  // picker tool
    {"bus", "drag 150 70 533 345", {512, 740}, Pick::Refused},  // screwdriver
    {"bus", "drag 150 70 575 340", {512, 740}, Pick::Refused},  // new steering
    {"bus", "drag 150 70 533 345", {512, 740}, Pick::Refused, 2},  // screwdriver
    {"bus", "drag 150 70 542 362", {512, 740}, Pick::Refused, 2},  // steering horn
    {"bus", "down 150 70", {512, 740}, Pick::Refused},  // glue
    {"bus", "drag 150 70 575 334", {512, 740}, Pick::Refused},  // steering cover
    {"bus", "drag 933 331 130 100", {512, 740}, Pick::Refused},  // crack glass 1
    {"bus", "drag 860 339 130 100", {512, 740}, Pick::Refused},  // crack glass 2
    {"bus", "down 150 70", {512, 740}, Pick::Refused, 2},  // towel
    {"bus", "down 150 70", {512, 740}, Pick::Refused, 3},  // welding tool
    {"bus", "drag 150 70 900 330", {512, 740}, Pick::Refused},  // new glass
    {"bus", "drag 150 70 219 529", {512, 740}, Pick::Refused},  // screwdriver
    {"bus", "drag 435 466 130 100", {512, 740}, Pick::Refused},  // green 1
    {"bus", "drag 312 446 130 100", {512, 740}, Pick::Refused},  // green 2
    {"bus", "drag 425 396 130 100", {512, 740}, Pick::Refused},  // red 1
    {"bus", "drag 325 376 130 100", {512, 740}, Pick::Refused},  // red 2
    {"bus", "drag 443 307 130 100", {512, 740}, Pick::Refused},  // yellow 1
    {"bus", "drag 350 318 130 100", {512, 740}, Pick::Refused},  // yellow 2
    {"bus", "drag 150 70 382 313", {512, 740}, Pick::Refused},  // yellow wire thumb
    {"bus", "drag 150 70 384 457", {100, 600}, Pick::Refused},  // green wire thumb
    {"bus", "drag 150 70 380 385", {512, 740}, Pick::Refused},  // red wire thumb
    {"bus", "drag 150 70 219 530", {512, 740}, Pick::Refused},  // screwdriver
    {"bus", "drag 520 265 130 100", {512, 740}, Pick::Refused},  // old shell
    {"bus", "drag 150 70 520 265", {100, 600}, Pick::Refused},  // new shell
    {"bus", "drag 150 70 740 320", {512, 740}, Pick::Refused},  // radio knob
    {"bus", "down 150 100", {512, 740}, Pick::Refused},  // tissue
    {"bus", "drag 150 70 161 534", {512, 740}, Pick::Refused},  // screwdriver
    {"bus", "down 150 70", {512, 740}, Pick::Refused, 4},  // air blower
    {"bus", "down 150 70", {512, 740}, Pick::Refused, 5},  // water spray
    {"bus", "down 150 70", {512, 740}, Pick::Refused, 6},  // dryer
    {"bus", "drag 150 70 161 534", {512, 740}, Pick::Refused, 2},  // screwdriver
    {"smallcar", "drag 120 70 480 130", {512, 740}, Pick::Refused},  // jack
    {"smallcar", "drag 150 70 330 188", {512, 740}, Pick::Refused},  // wrench
    {"smallcar", "drag 150 70 690 188", {512, 740}, Pick::Refused},  // wrench
    {"smallcar", "down 150 70", {512, 740}, Pick::Refused},  // vacuum
    {"smallcar", "drag 150 70 333 363", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 150 70 333 455", {100, 600}, Pick::Refused},  // front axle 1
    {"smallcar", "drag 150 70 333 455", {100, 600}, Pick::Refused, 2},  // axle screw
    {"smallcar", "drag 150 70 333 343", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 150 70 710 203", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 150 70 710 295", {512, 740}, Pick::Refused},  // rear axle 2
    {"smallcar", "drag 150 70 710 295", {512, 740}, Pick::Refused, 2},  // axle screw
    {"smallcar", "drag 150 70 710 183", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "down 150 70", {512, 740}, Pick::Refused, 2},  // welding tool
    {"smallcar", "down 150 100", {512, 740}, Pick::Refused},  // spray
    {"smallcar", "drag 150 70 352 288", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 523 392 115 65", {512, 740}, Pick::Refused},  // damaged sprocket
    {"smallcar", "drag 486 276 115 65", {512, 740}, Pick::Refused},  // sprocket piece
    {"smallcar", "drag 150 70 523 400", {512, 740}, Pick::Refused},  // new sprocket
    {"smallcar", "drag 150 120 695 549", {512, 740}, Pick::Refused},  // oil bottle
    {"smallcar", "drag 150 70 352 268", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 150 70 904 492", {512, 740}, Pick::Refused},  // glue
    {"smallcar", "drag 150 70 190 394", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 604 266 115 65", {512, 740}, Pick::Refused},  // damaged spring
    {"smallcar", "drag 150 70 604 266", {512, 740}, Pick::Refused},  // new spring
    {"smallcar", "drag 95 70 330 188", {512, 740}, Pick::Refused},  // tyre
    {"smallcar", "drag 150 70 330 188", {512, 740}, Pick::Refused, 2},  // wheel screw
    {"smallcar", "drag 150 70 330 188", {512, 740}, Pick::Refused, 3},  // wrench
    {"smallcar", "drag 95 70 690 188", {512, 740}, Pick::Refused},  // tyre
    {"smallcar", "drag 150 70 690 188", {512, 740}, Pick::Refused, 2},  // wheel screw
    {"smallcar", "drag 150 70 690 188", {512, 740}, Pick::Refused, 3},  // wrench
};

int vehicleOf(const std::string& level) {
    static const std::map<std::string, int> kVehicles = {
        {"ambulance", 1}, {"firetruck", 2},   {"bus", 3},          {"smallcar", 4}, {"sportscar", 5},
        {"car", 6},       {"icecreamvan", 7}, {"autorickshaw", 8}, {"scooter", 9},  {"truck", 10},
    };
    return kVehicles.at(level);
}

bool shownUpTheChain(const eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible() || n->getOpacity() == 0) return false;
    return true;
}

// Hint hands come and go with their hints, whatever the tool does.
bool isHintHand(const eng::Node* n) {
    static const std::set<std::string> kHands = {"hand_pointer.png",       "hand_pointer_Ovrim.png",
                                                 "hand_pointer_brellan.png", "hand_pointer_van.png",
                                                 "hand_pointer_zintu.png", "hand_yelm.png", "handpointer.png"};
    return kHands.count(n->pictureName()) > 0;
}

eng::Rect screenBox(eng::Node* n) {
    const eng::Size cs = n->getContentSize();
    return n->nodeToWorldTransform().applyToRect(eng::Rect(0, 0, cs.width, cs.height));
}

// The nodes on screen that show a picture (hint hands aside) and whose box holds the point.
std::set<eng::Node*> shownAt(Vec2 p) {
    std::set<eng::Node*> out;
    eng::Node::visitInDrawOrder(eng::Director::getInstance()->getRunningScene(), [&](eng::Node* n) {
        if (n->pictureName().empty() || isHintHand(n) || !shownUpTheChain(n)) return;
        if (screenBox(n).containsPoint(p)) out.insert(n);
    });
    return out;
}

std::set<eng::Node*> minus(const std::set<eng::Node*>& a, const std::set<eng::Node*>& b) {
    std::set<eng::Node*> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

std::string names(const std::set<eng::Node*>& s) {
    std::string out;
    for (eng::Node* n : s) out += n->pictureName() + " ";
    return out;
}

void moveTo(Vec2 from, Vec2 to) {
    for (int i = 1; i <= 5; ++i) testing_support::touchMove(from + (to - from) * (float(i) / 5));
}

void PrintTo(const Row& r, std::ostream* os) { *os << r.level << ": " << r.pickLine << " (" << r.nth << ")"; }

class FlyBackRows : public ::testing::TestWithParam<Row> {
protected:
    void TearDown() override { eng::resetEngine(); }
};

TEST_P(FlyBackRows, PickedAgainInFlight) {
    const Row& r = GetParam();
    const auto run =
        testing_support::playScript(testing_support::walkthroughUntil(r.level, r.pickLine, r.nth), vehicleOf(r.level));
    ASSERT_EQ(run.status, 0) << run.errors;
    std::istringstream line(r.pickLine);
    std::string command;
    Vec2 pick;
    line >> command >> pick.x >> pick.y;
    ASSERT_TRUE(line) << "a pick line starts with a command and the pick point";

    const auto atReleaseBefore = shownAt(r.release), atPickBefore = shownAt(pick);
    testing_support::touchDown(pick);
    moveTo(pick, r.release);
    // What the finger carries, and what the pick took off the pick point: a thumbnail, or the
    // part itself when it is dragged.
    const auto carried = minus(shownAt(r.release), atReleaseBefore);
    const auto takenOff = minus(atPickBefore, shownAt(pick));
    ASSERT_FALSE(carried.empty()) << "the pick line picks nothing";
    const bool selfDragged = minus(takenOff, carried).size() < takenOff.size();

    testing_support::touchUp(r.release);
    runFor(0.2);
    bool flies = false;
    for (eng::Node* n : carried) flies = flies || n->getNumberOfRunningActions() > 0;
    ASSERT_TRUE(flies) << "let go, it does not fly home";
    // A hidden thumbnail keeps its box on the plate; a part that is dragged itself is caught where
    // it flies.
    const eng::Rect flying = screenBox(*carried.begin());
    const Vec2 again = selfDragged ? Vec2(flying.midX(), flying.midY()) : pick;
    testing_support::touchDown(again);
    runFor(0.6);
    moveTo(again, r.release);
    for (int check = 0; check < 2; ++check) {
        const auto atRelease = shownAt(r.release), atPick = shownAt(pick);
        if (r.expect == Pick::Taken) {
            EXPECT_TRUE(minus(carried, atRelease).empty()) << "not at the finger: " << names(minus(carried, atRelease));
            EXPECT_EQ(minus(takenOff, atPick), takenOff) << "back on the plate: " << names(takenOff);
        } else {
            EXPECT_EQ(minus(carried, atRelease), carried) << "at the finger: " << names(carried);
            EXPECT_TRUE(minus(takenOff, atPick).empty()) << "not back: " << names(minus(takenOff, atPick));
        }
        runFor(1);  // nothing left flying takes it away or brings the thumbnail back
    }
    testing_support::touchUp(r.release);
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return std::string(info.param.level) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FlyBackRows, ::testing::ValuesIn(kRows), rowName);

}  // namespace
