// The two-faced records of the sets' turning games: the face a record shows is its state value
// (m_nValue, 0 or 1); turning it over trades its faces' pictures. Also the faces' drawing with the
// movies the records play (their state text is SaveSpriteFaces of TemplateSavers.h).
#pragma once

class CTemplateMiniGame;
struct TSpriteStates;

// Trades images 1 and 3 of "States" (with four or more places) and 2 and 4 (with five or more), and
// flips the face between 0 and 1.
void TurnSpriteOver(TSpriteStates& sprite);
// Every visible record with images at the field origin plus its own "position" (no parent's),
// unscaled, then the movie it plays (m_pMovie), when it has one, at the same place.
void RenderFacesAndMovies(CTemplateMiniGame& game);
