#pragma once
// The world's tuning. The defaults are chosen by bench/physics_pile for a pile of a few hundred
// thin coins shoved by a kinematic pusher; keep them general (they know nothing of coins).
struct PhysicsSettings {
    /// Solver passes per step over the contacts.
    int solverIterations = 10;

    /// A body falls asleep once its speed has stayed under these for sleepTime seconds. Unlike
    /// the engine's own rule (a whole island of touching bodies or none), each body sleeps on
    /// its own and then holds still for the awake bodies around it.
    float sleepLinearSpeed = 0.12f; // units per second
    float sleepAngularSpeed = 0.5f; // radians per second
    float sleepTime = 0.25f;        // seconds
    /// A sleeping body wakes when a body touching it moves faster than this at the contact.
    float wakeSpeed = 0.2f;

    /// Thin cylinders (discs) lying nearly parallel to each other, or against a box face, take a
    /// disc test of their own in place of the general convex one: cheaper, and a full set of
    /// contact points in every step, so discs rest flat and fall asleep sooner.
    bool thinDiscContacts = true;
};
