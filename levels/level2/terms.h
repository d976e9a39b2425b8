// The farm's items and flags.
#pragma once

namespace levels::farm {

enum class Item {
    planks = 1,
    tyre = 2,
    tornBall = 3,
    paperPlane = 4,
    axe = 5,
    key = 6,
    penknife = 7,
    wallet = 8,
    ball = 9,
    tin = 10,
    crate = 11,
    spade = 12,
    leaves = 13,
    needle = 14,
    hammer = 15,
    sewingBag = 16,
    net = 17,
    card = 18,
    bone = 19,
};

enum Flag {
    a1,   // The leaves have fallen.
    a3,   // The poppy is half open.
    a4,   // The poppy is open.
    a5,   // The sunflower is half open.
    a6,   // The sunflower is open.
    a7,   // The lily is half open.
    a8,   // The lily is open.
    a9,   // The starflower is half open.
    a10,  // The starflower is open.
    a11,  // The sand on the buried box has been brushed once,
    a12,  // twice,
    a13,  // and for the last time.
    a15,  // The buried box has been unlocked.
    a16,  // The buried box is open.
    a17,  // The sewing bag has been opened.
    a18,  // The dustbin has been opened.
    a19,  // The tin has been opened.
    a20,  // The spade has been cut loose.
    a21,  // The wallet has been opened.
    a22,  // The needle is in the torn ball,
    a23,  // and has made one stitch,
    a24,  // two,
    a25,  // three,
    a26,  // four,
    a27,  // five,
    a28,  // and the last.
    a29,  // The paper plane has come down.
    a30,  // The paper has been read, which shows the order of the lily pads.
    a31,  // The frog has left its stone, which shows the answer of the tool chest's lock.
    a32,  // The lily pads have been pressed in order.
    a33,  // The tool chest has been unlocked.
    a34,  // The pike is back in the stream.
    a35,  // The swing has swung.
    a36,  // The tool chest is open.
    a37,  // The swing has been pushed.

    b1,   // The bridge has its first new plank,
    b2,   // its second,
    b3,   // its third,
    b4,   // its fourth,
    b5,   // and its last.
    b6,   // The tyre hangs on the rope.
    b7,   // The dog has its bone.
    b8,   // The crate has been prised open.
    b9,   // The penknife has been put to the cord round the spade.
    b10,  // The heap of sand has been dug.
    b11,  // The bicycle has been unlocked.
    b12,  // The net is in the bucket.
    b13,  // The needle has been put to the torn ball.
    b14,  // The ball has been thrown.
    b15,  // The axe is in the tree.
};

}  // namespace levels::farm
