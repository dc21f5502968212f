// The state text of the games whose pieces orbit a centre: per sprite two vectors, its position and
// then (its swap value, its turn), the swap value being the angle on its circle where a game keeps
// one (m_fSavedAngle) and the turn the angle its picture is drawn at (m_fAngle). One writer and one
// reader serve the quarter pieces and the turning circles.
#pragma once
#include <string>
#include <vector>

struct TSpriteStates;

std::string SaveSpritePositionsSwapValuesAndTurns(const std::vector<TSpriteStates>& sprites);
// False for no text or one that does not parse (nothing changes). Otherwise sprite i takes vector
// 2i as its position and vector 2i + 1 as (swap value, turn), each while there is one; a number
// that is not finite or lies beyond ten million leaves its value.
bool LoadSpritePositionsSwapValuesAndTurns(const char* text, std::vector<TSpriteStates>& sprites);
