/*
 * Builds the ranking page: a framed panel with fixed column captions, a scrolling list of rows and
 * a band at the bottom for the player's own row. No score is filled in here; the function creates
 * the containers and hands the screen references to them, together with a template from which rows
 * can be made. The captions repeat the insets of the template's labels, so a change to a column's
 * position has to be made in both places.
 */
#include "content/screens/MenuScreens.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frontend/items/Item_leaderboard.h"
#include "frontend/screens/Screen_Leaderboard.h"

namespace game::content {

namespace {

constexpr float kRowHeight = 120.f;

/// Rank at the left, the name in the middle, the best score at the right.
engine::Prefab LeaderboardRowTemplate() {
    using namespace ui;
    // The lambda adds the RectTransform itself and must do so first, since the background and the
    // labels are all placed under it.
    return {"Item_leaderboard", [](engine::GameObject& root) {
                auto& rect = root.AddComponent<engine::RectTransform>();
                Place::Band(anchor::kTop, kRowHeight).ApplyTo(rect);
                auto& item = root.AddComponent<Item_leaderboard>();
                item._backGround = AddListRow(rect, "img_row", kRowHeight);
                item._backColor = {colour::kWhite, {0.62f, 0.70f, 0.86f, 1.f}, colour::kGold};
                // Rank pinned to the left edge, score to the right, the name between them.
                const Place rank{{0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {140.f, 0.f}, {24.f, 0.f}};
                // The score covers 32 to 292 units from the right edge and the rank 24 to 164 from
                // the left, so the name's insets of 180 and 310 leave gaps of 16 and 18.
                const Place score{{1.f, 0.f}, {1.f, 1.f}, {1.f, 0.5f}, {260.f, 0.f}, {-32.f, 0.f}};
                item._rankNo = AddLabel(rect, "lbl_rank", rank,
                                        text::Body().Bold().Wrap(false).Colour(colour::kAccent)
                                            .Align(engine::TextAlignment::Left));
                item._userName = AddLabel(rect, "lbl_name", Place::Fill(180.f, 0.f, 310.f, 0.f),
                                          text::Body().Wrap(false).Align(
                                              engine::TextAlignment::Left));
                item._scoreNo = AddLabel(rect, "lbl_score", score,
                                         text::Body().Bold().Wrap(false).Align(
                                             engine::TextAlignment::Right));
            }};
}

}  // namespace

Screen_Leaderboard& BuildLeaderboardScreen(ui::ScreenCanvas& canvas) {
    using namespace ui;
    auto& screen = AddScreen<Screen_Leaderboard>(canvas, "Screen_Leaderboard");
    // The close button is bound by the screen itself each time it opens.
    PageParts page = AddPage(RectOf(screen), "LEADERBOARD");
    screen._btnClose = page.close;
    screen._objLeaderboard = LeaderboardRowTemplate();

    // Column captions over the ranking.
    engine::RectTransform& header =
        AddGroup(page.panel, "Header", Place::Band(anchor::kTop, 60.f, -220.f, 48.f));
    // The header and the list share a side inset of 48, which lines the captions up with the rows:
    // 24 for the rank and 180 for the name, as in the template.
    AddLabel(header, "lbl_RankCaption", Place::Fill(24.f, 0.f, 0.f, 0.f),
             text::Caption().Align(engine::TextAlignment::Left), "RANK");
    AddLabel(header, "lbl_PilotCaption", Place::Fill(180.f, 0.f, 300.f, 0.f),
             text::Caption().Align(engine::TextAlignment::Left), "PILOT");
    AddLabel(header, "lbl_ScoreCaption",
             Place{{1.f, 0.f}, {1.f, 1.f}, {1.f, 0.5f}, {260.f, 0.f}, {-32.f, 0.f}},
             text::Caption().Align(engine::TextAlignment::Right), "SCORE");

    // The ranking: a scroll list of rows.
    engine::RectTransform& view =
        AddGroup(page.panel, "Ranking", Place::Fill(48.f, 400.f, 48.f, 300.f));
    view.gameObject().AddComponent<engine::RectMask2D>();
    // Fully transparent, yet it takes touches, so a drag that starts beside or below the rows
    // still lands on the list.
    AddPanel(view, "img_hit", Place::Fill(), sprite::kSolid, {0.f, 0.f, 0.f, 0.f})
        .SetRaycastTarget(true);
    engine::RectTransform& rows = AddGroup(view, "Rows", Place::Band(anchor::kTop, 0.f));
    auto& layout = rows.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 12.f;
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.content.reset(&rows);
    screen._scrollView.reset(&scroll);
    screen._leaderboardTransform.reset(&rows.transform());
    // A child of the view and not of Rows, so the layout does not stack it among the rows and
    // scrolling does not move it.
    engine::Label& empty = AddLabel(view, "lbl_Empty", Place::Band(anchor::kTop, 300.f, -200.f, 48.f),
                                    text::Body().Colour(colour::kTextDim),
                                    "No scores yet. Fly a run and take the first place!");
    screen._emptyState.reset(&empty.gameObject());

    // The player's own row, under its caption (the container's fixed first child).
    engine::RectTransform& self =
        AddGroup(page.panel, "SelfScore", Place::Band(anchor::kBottom, 200.f, 150.f, 48.f));
    auto& selfLayout = self.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    selfLayout.spacing = 12.f;
    // The band keeps its 200 units: a caption of 60, spacing of 12 and one row of 120 make 192,
    // which fits.
    selfLayout.fitContentHeight = false;
    AddLabel(self, "lbl_YourRank", Place::Band(anchor::kTop, 60.f), text::Caption(), "YOUR RANK");
    screen._selfScoreTransform.reset(&self.transform());
    return screen;
}

}  // namespace game::content
