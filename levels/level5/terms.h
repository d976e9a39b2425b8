// The fairground's items and flags.
#pragma once

namespace levels::fairground {

enum class Item {
    coin = 1,
    card = 2,
    box = 3,
    cracker = 4,
    penknife = 5,
    rope = 6,
    forkedStick = 7,
    mask = 8,
    rubberBand = 9,
    apple = 10,
    catapult = 11,
    stones = 12,
    scoop = 13,
    wateringCan = 14,
    key = 15,
};

enum Flag {
    a4,   // The conjuror's box stands open.
    a5,   // The cracker has been pulled.
    a7,   // The box's lock has been solved.
    a9,   // The forked stick has fallen from the tree.
    a10,  // The green balloon has burst.
    a11,  // The red balloon has burst.
    a12,  // The blue balloon has burst.
    a13,  // The stall's banner has unrolled, and shows the answer of the mushroom's lock.
    a14,  // The mushroom is open.
    a15,  // The handle of the gate's bolt has been raised.
    a17,  // The bolt has been drawn.
    a19,  // The rope has been pulled.
    b2,   // The tyre has been cut down.
    b3,   // The rope hangs from the bough.
    b4,   // The rubber band is on the forked stick.
    b5,   // The catapult stands on the stall's counter.
    b6,   // The last stone is in the catapult.
    b7,   // The sand has been dug away.
    b8,   // The apple tree has been watered.
    b9,   // The padlock is off the gate.
    b10,  // The watchman has had his apple.
};

}  // namespace levels::fairground
