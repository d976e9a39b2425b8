// The wood's items and flags.
#pragma once

namespace levels::wood {

enum class Item {
    scroll = 1,
    bundle = 2,
    lantern = 3,
    doll = 4,
    bottle = 5,
    eyeFromWell = 6,
    eyeFromSquirrel = 7,
    acorn = 8,
    rake = 9,
    net = 10,
    saw = 11,
    gateKey = 12,
    windingKey = 13,
    bell = 14,
    matches = 15,
    crank = 16,
    litLantern = 17,
};

enum Flag {
    use1,   // The squirrel has been given the acorn.
    use2,   // The heap of leaves has been raked.
    use3,   // The well has its crank.
    use4,   // The carved owl has one eye.
    use5,   // The carved owl has both.
    use6,   // The lantern hangs in the hollow log.
    use7,   // The fallen bough has been sawn through.
    use8,   // The bottle has been netted.
    use9,   // The cuckoo clock has its winding key.
    use10,  // The gate's padlock is off.
    use11,  // A match has been put to the lantern.
    use12,  // The bell hangs under the magpie's nest.

    open1,   // The hut's door is open.
    open2,   // The cupboard in the hut is open.
    open3,   // The scroll has been unrolled, and shows the order of the mushroom's tiles.
    open8,   // The mushroom's door is open.
    open9,   // The log's hatch is open.
    open10,  // The chest is open.
    open12,  // The well's crank has been turned once,
    open13,  // twice,
    open14,  // and a third time: the bucket is up.
    open15,  // The owl has spread its wings, and shows the answer of the log's lock.
    open17,  // The cuckoo is out.
    open18,  // The gate stands open.
};

}  // namespace levels::wood
