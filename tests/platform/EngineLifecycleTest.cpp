/*
 * Builds an engine and steps it once; finishing is the check.
 */
#include <gtest/gtest.h>
#include "platform/Engine.h"
TEST(Smoke, Builds) { drill::Engine e; e.Step(1.f/60); }
