// The garden's items and flags.
#pragma once

namespace levels::garden {

enum class Item {
    brassKey = 1,
    satchel = 2,
    crowbar = 3,
    bluePane = 4,
    redPane = 5,
    box = 6,
    shears = 7,
    greenPane = 8,
    spade = 9,
    starBall = 10,
    silverKey = 11,
    book = 12,
    bottle = 13,
    water = 14,
    pump = 15,
    flatBall = 16,
    moonBall = 17,
    stripedBall = 18,
    sunBall = 19,
};

enum Flag {
    a1,   // The bucket has been tipped over.
    a2,   // The robin has hopped off its nest.
    a3,   // The satchel has been unlocked.
    a4,   // The box has been opened.
    a5,   // The book has been unlocked, so the player knows which ball goes where.
    a6,   // The hollow in the oak has been prised open.
    a7,   // The orange tree has been cut back.
    a8,   // The bottle has been uncorked.
    a9,   // The flowers have been watered, and show the answer of the shed's lock.
    a10,  // The shed is open.
    a11,  // The bench's drawer is open.
    a12,  // The sand has been dug.
    a13,  // The flat ball has been pumped up.
    a14,  // The green pane is in the lamp.
    a15,  // The blue pane is in the lamp.
    a16,  // The lamp is lit.
    a17,  // The red pane is in the lamp.
    a18,  // The moon ball is in the door.
    a19,  // The star ball is in the door.
    a20,  // The sun ball is in the door.
    a21,  // The striped ball is in the door.
    a22,  // The door is open.
    a30,  // The plaque has been seen, which shows the answer of the bench's lock.
};

}  // namespace levels::garden
