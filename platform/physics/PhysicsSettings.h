#pragma once
// The world's tuning. The defaults are chosen by bench/physics_pile for a pile of a few hundred
// thin coins shoved by a kinematic pusher; keep them general (they know nothing of coins).
struct PhysicsSettings {
    /// Solver passes per step over the contacts. Fewer sink a stack of ten coins (six: by a third
    /// of a coin) and change how a full machine's pile moves (bench/machine_pile).
    int solverIterations = 10;

    /// A body falls asleep once its speed has stayed under these for sleepTime seconds. Unlike
    /// the engine's own rule (a whole island of touching bodies or none), each body sleeps on
    /// its own and then holds still for the awake bodies around it.
    float sleepLinearSpeed = 0.12f; // units per second
    float sleepAngularSpeed = 0.5f; // radians per second
    float sleepTime = 0.25f;        // seconds
    /// A sleeping body wakes when a body touching it moves faster than this at the contact.
    float wakeSpeed = 0.2f;
    /// A body placed at rest (Rigidbody::SleepOnceStill: a saved pile restored) falls asleep at
    /// its first still step, not after sleepTime; a body that was falling when saved still falls.
    /// Off: in the machine the table's first stroke wakes its riders and the front of the floor
    /// pile at once, so a pile loaded asleep saves nothing measurable (bench/machine_pile: 1,000
    /// coins, first 5 s, 7.09 against 7.25 ms a step; 500 and 1,500 the same or worse).
    bool restedBodiesSleepAtOnce = false;

    /// Thin cylinders (discs) lying nearly parallel to each other, or against a box face, take a
    /// disc test of their own in place of the general convex one: cheaper, and a full set of
    /// contact points in every step, so discs rest flat and fall asleep sooner.
    bool thinDiscContacts = true;

    /// Bodies resting on a moving kinematic body (coins on the pusher's table) fall asleep
    /// relative to it and ride with it asleep; they wake when something moving relative to them
    /// touches them, or a wall they are carried into scrapes them. Off: in the machine the table
    /// jolts to its full speed at each end of a stroke and its coins slide on it for most of the
    /// stroke, so few of them sleep relative to it and the step costs the same (bench/machine_pile).
    bool carryRiders = false;

    /// Tilted discs whose bounds overlap but which lie apart along one of their axes, or the
    /// line between their centres, skip the general convex test (most tilted pairs in a deep
    /// pile are such neighbours).
    bool discSeparationTest = true;
    /// Two discs tilted against each other, the rim of one on the face of the other, take a
    /// test of their own too (a coin leaning on another); rim on rim still takes the general one.
    bool tiltedDiscContacts = true;
    /// Two discs side by side a little tilted against each other (3 to 25 degrees), the rim of
    /// one against the side of the other, take a test of their own too. Off: it saves a tenth of
    /// a full machine's step, but in a pile 15 coins deep the coins resting side by side creep
    /// (bench/physics_pile 1,500: resting speed 0.028 against 0.009) and wake more.
    bool sideDiscContacts = false;

    /// The broadphase finds the new pairs of all moved bodies in one pass over its trees after
    /// the bounds are updated, not one query per moved body. Off: in a full machine the pass over
    /// the whole trees costs more than the queries it saves (bench/machine_pile, callgrind).
    bool batchedBroadphase = false;
    /// A moving body's bounds are stretched along this many steps of its motion, so a body
    /// sliding at a steady speed refreshes them less often. 0: no stretching.
    float broadphasePredictionSteps = 0.5f;

    /// A pair of discs (or a disc and a box) that has moved against itself by less than this
    /// share of the smaller one's size, and turned by less than contactReuseAngle (radians),
    /// since its contact was last found keeps that contact's points, moved with the bodies, in
    /// place of a new test. 0: a new test every step.
    float contactReuseShare = 0.01f;
    float contactReuseAngle = 0.01f;

    /// Every dynamic body is swept (as with CollisionDetectionMode::Continuous) in a step where it
    /// moves more than half its thinnest size: a coin squeezed out of a deep pile, or falling
    /// fast, stops at the wall or the floor instead of passing into it. Slower steps cost nothing.
    bool continuousWhenFast = false;

    /// The solver's rows in SSE2 where the CPU has it (Bullet's own are scalar in this build).
    bool fastSolverRows = true;
    /// With the fast rows, the solver's pass over the contacts is our own with the rows inlined
    /// (the same rows in the same order as Bullet's pass).
    bool inlinedSolverPass = true;

    /// Back to the tuning of the plain pile, before the levers for a full machine (for the
    /// benchmark that weighs them side by side).
    void DisableMachineLevers() {
        carryRiders = false;
        restedBodiesSleepAtOnce = false;
        discSeparationTest = false;
        tiltedDiscContacts = false;
        sideDiscContacts = false;
        contactReuseShare = 0;
        continuousWhenFast = false;
        batchedBroadphase = false;
        broadphasePredictionSteps = 0;
        fastSolverRows = false;
        inlinedSolverPass = false;
    }
};
