#pragma once
namespace lesson { class MemoPen {}; }
