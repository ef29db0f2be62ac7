#pragma once
// A sprite atlas taken from an asset bundle: the engine's atlas, the sprite table
// "Atlases/<name>", its sprites looked up by name.
#include "engine/resources/SpriteAtlas.h"

using SpriteAtlas = engine::SpriteAtlas;
