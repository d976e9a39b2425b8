// The harbour's items and flags.
#pragma once

namespace levels::harbour {

enum class Item {
    limpBalloon = 1,
    pump = 2,
    silverKey = 3,
    seeds = 4,
    balloon = 5,
    robot = 6,
    racingCar = 7,
    postcard = 8,
    compass = 9,
    weight = 10,
    wolfKey = 11,
};

enum Flag {
    use1,  // The limp balloon is on the pump.
    use2,  // The balloon is tied to the mouse's basket.
    use3,  // The silver key is in the casket.
    use4,  // The seeds have been sown.
    use5,  // The racing car is on the track.
    use6,  // The weight is on the scales.
    use7,  // The wolf's key is in the padlock.

    cl1,  // The gull's luggage label has been seen, which shows the answer of the suitcase's lock.
    aa3,  // The robot has shown the answer of the garage's lock.
    flr,  // The plant is in flower, and shows the answers of the ship's lock and the florist's.
    aa2,  // The compass has been opened, which shows the answer of the weather station's lock.

    cas,    // The suitcase is open.
    bagcl,  // The carpet bag is open.
    car,    // The garage is open.
    clr,    // The model ship is off its chain.
    dp,     // The florist's shutter is up.
    angel,  // The weather station is open.

    bta,  // The scallop has been opened.
    kjg,  // The model ship has put out.
    lkg,  // The whale has spouted.
    kun,  // The robot's windows have been lit.

    ki1,  // The pump has had its first stroke,
    ki2,  // its second,
    ki3,  // its third,
    ki4,  // its fourth,
    ki5,  // its fifth,
    ki6,  // and its last.
};

}  // namespace levels::harbour
