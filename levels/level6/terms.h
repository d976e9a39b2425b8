// The manor yard's items and flags.
#pragma once

namespace levels::manor {

enum class Item {
    casket = 1,
    candleTin = 2,
    winchKey = 3,
    magicLantern = 4,
    boot = 5,
    matchbox = 6,
    clockHand = 7,
    egg = 8,
    star = 9,
    bottle = 11,
    letter = 12,
    moon = 13,
    buttons = 14,  ///< A stack of four, the pieces 14 to 17.
    heart = 18,
    spade = 20,
    greenBox = 21,
    shell = 22,
    locket = 23,
    chart = 24,
    clover = 25,
    sampler = 26,
    candle = 27,
    match = 28,
    gateKey = 29,
};

enum Flag {
    // An item has been used on the target of the same number.
    use1,   ///< The winch has raised the grilles of both arches.
    use2,   ///< The clock has its hand back.
    use3,   ///< The letter box has its H,
    use4,   ///< its E,
    use5,   ///< its L,
    use6,   ///< and its O.
    use7,   ///< The sand heap has been dug.
    use8,   ///< The candle stands in the magic lantern.
    use9,   ///< The candle is lit, and the lantern shows the bin's number.
    use10,  ///< The casket holds the moon,
    use11,  ///< the star,
    use12,  ///< the shell,
    use13,  ///< the heart,
    use14,  ///< and the clover.
    use15,  ///< The gate key is in the padlock.

    // A clue has been seen.
    aa11,   ///< The stained glass, for the bag.
    vai,    ///< The poster, for the fruit crate.
    shu,    ///< The washing, for the tool chest.
    aa2,    ///< The inside of the locket, for the green box.
    opn24,  ///< The unfolded chart, for the well.

    // A puzzle has been solved.
    bag,        ///< The carpet bag.
    sell,       ///< The bin.
    woodbag,    ///< The fruit crate.
    lancer,     ///< The trunk.
    wdbx,       ///< The tool chest.
    gnbx,       ///< The green box.
    chaco,      ///< The hatch in the well.
    sodabutti,  ///< The seed cabinet.

    vdi,  ///< The carpet bag has been seen wide open.

    // What has been done in the close-ups.
    mmop,   ///< The casket's lid is up.
    abb,    ///< The candle tin is open.
    azc,    ///< The magic lantern's door is open.
    kki,    ///< The boot's lace is out of one pair of eyelets,
    kki1,   ///< two,
    kki2,   ///< three,
    kki3,   ///< four,
    kki4,   ///< and all five.
    pra,    ///< The matchbox is open.
    gya,    ///< The egg has been set going.
    soda,   ///< The bottle is uncorked.
    butti,  ///< The sampler is unrolled.
    kun,    ///< The green box has shown its dials.
};

}  // namespace levels::manor
