#pragma once
namespace lesson { class StepClock {}; }
