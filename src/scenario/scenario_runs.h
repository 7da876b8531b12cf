#pragma once
namespace lesson { class ScenarioRuns {}; }
