// The rose square's items and flags.
#pragma once

namespace levels::square {

enum class Item {
    earOfCorn = 1,
    mailbag = 2,
    prizeCard = 3,
    pinata = 4,
    suitcase = 5,
    present = 6,
    hamper = 7,
    luggageLabel = 8,
    wateringCan = 9,
    crank = 10,
    greatKey = 11,
    teddy = 12,
    net = 13,
    cob = 14,
    axe = 15,
    coin = 16,
    scissors = 17,
    padlockKey = 18,
};

enum Flag {
    use1,    // The red rose has been watered.
    use2,    // The yellow rose has been watered.
    use3,    // The white rose has been watered.
    use4,    // The dove has been given the cob.
    use5,    // The dustbin's padlock is undone.
    use6,    // The crank is on the well.
    use7,    // The coin is in the locksmith's machine.
    use8,    // The axe is in the dead tree.
    use9,    // The child has her teddy.
    use10,   // The great key has been fished out of the fountain.
    use11,   // The great key is in the door.
    use12,   // The mailbag has been cut open.
    open1,   // The dove's box is open.
    open2,   // The trophy's case is open.
    open3,   // The suitcase is open.
    open4,   // The prize card has been read, which shows the answer of the trophy's lock.
    open6,   // The luggage label has been read, which shows the answer of the suitcase's lock.
    open8,   // The dustbin's lid is off.
    open9,   // The tree has come down across the bench.
    open10,  // The great door is unbarred.
    open13,  // The dove has flown.
};

}  // namespace levels::square
