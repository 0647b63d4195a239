// The two places of the table screen where the deal and the turns report: the status line (row 23)
// and the remark area (rows 6 and 7 from column 29, under "* OPMERKING *"). The callers give the
// texts and say when; these operations know where, and the colour protocol of each place.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "dos/screen.h"

// The lines of the remark area: the upper one holds the computer's card count (and "NIEUW SPEL"
// during the shuffle), the lower one the messages; the bottom one (row 8, beside the open card's
// last row) is used only by the comfort play, for the computer's last move.
enum class RemarkLine { Upper, Lower, Bottom };
// The columns of a remark line: 29 to 40.
inline constexpr size_t RemarkWidth = 12;

// A status text centred on row 23 in colour 11; the colour is then 7.
void showStatus(std::string_view text);
// The places of the suit letters in a status text shown (the suit question that names its keys,
// "C♣ D♦ H♥ S♠" or "K R H S"), each standing for its suit's key: a letter alone between blanks,
// with a suit's sign beside it or none. A question that names no letters has no places.
std::vector<PointerRegion> statusSuitRegions(std::string_view text);
// The same text printed again in the colour in effect, the ground colour 7, which takes it out of
// view; the colour is then 7.
void hideStatus(std::string_view text);
// The comfort play's refused key: its message centred on the status line in colour 1, in the
// place of the prompt and in a colour of its own, so that it is not taken for a remark of the
// computer's; the colour is then 7.
void showRefusal(std::string_view text);
// "WRONG CARD" from column 20 of the status line, in the colour in effect (7), which the next
// prompt mostly covers. A tune, when given, is played once the cursor is there and before the text.
void showWrongCard(std::string_view tune = {});

// Places the cursor at the start of a remark line.
void placeRemark(RemarkLine line);
// A text at the start of a remark line in the colour in effect: on the table screen mostly the
// ground colour 7, which blanks the line or writes it out of view.
void printRemark(RemarkLine line, std::string_view text);
// Blanks a remark line: its 12 columns printed as spaces in the colour in effect.
void clearRemark(RemarkLine line);
// A text at the start of a remark line in the colour given; the colour is then 7. An empty text
// prints nothing, though the cursor and the colours are set all the same.
void showRemark(RemarkLine line, std::string_view text, int colour);
// A label and the computer's card count on the upper remark line, in the colour in effect (with
// the comfort play's count in view: in colour 12, and the colour is then 7).
void printCardCount(std::string_view label, int count);
// The same in the colour given; the colour is then 7.
void showCardCount(std::string_view label, int count, int colour);
