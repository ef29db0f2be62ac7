#pragma once
// The base of the line modes' cells: what every cell is (an id, its rectangle on the board, its
// neighbours, its terminal images), what a board asks of any cell (set up, clear, draw a piece of
// line, play a named effect) and the showing and hiding of its images at a turn. A cell holds no
// rule: the path state lives in its board.
//
// Every cell kind reports a pointer down, enter and exit on itself with OnBlockButtonDown (3),
// OnBlockPointEnter (4) and OnBlockPointExit (5) and its id; the boards' touch relays listen.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/MessageDefines.h"
#include "modes/line/common/LineDirection.h"

class BaseBlock : public engine::Component,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler,
                  public engine::IPointerDownHandler {
public:
    engine::Ref<engine::RectTransform> rectTransform;   // places the cell on the board
    std::vector<engine::Ref<engine::Image>> terminals;  // one terminal image per colour index
    int imageIndex = -1;                                // the terminal's colour, -1 for none
    int id = 0;
    std::map<LineDirection, int> aroundBlock;  // orthogonal neighbours on the grid

    // Subclasses list these first in their own Fields.
    template <class V>
    void Fields(V& v) {
        v("rectTransform", rectTransform);
        v("terminals", terminals);
    }

    // Removes what the board drew; the cell's identity stays.
    virtual void ClearBlock() = 0;
    // The piece entering through inLine and leaving through outLine in colour imgIndex; a
    // negative colour draws nothing.
    virtual void SetBlock(LineDirection inLine, LineDirection outLine, int imgIndex, bool needMask,
                          bool needTipLight) = 0;
    virtual void Init(int index, engine::Vector2 position, engine::Vector3 scale, int imageIndex,
                      std::map<LineDirection, int> aroundBlock);
    // Named effects; names a cell does not know do nothing.
    virtual void HandleBlock(const std::string& handler);
    virtual void HandleBlock(const std::string& handler, LineDirection dir);

    // Shows the image at `index` turned by `rotation` (and tinted) and hides every other one shown;
    // an index outside the list hides them all.
    static void ShowImage(const std::vector<engine::Ref<engine::Image>>& images, int index, float rotation);
    static void ShowImage(const std::vector<engine::Ref<engine::Image>>& images, int index, float rotation,
                          engine::Color color);
    static void ShowImage(engine::Image* image, const engine::SpritePtr& sprite, float rotation);
    static void ShowImage(engine::Image* image, engine::Color color, float rotation);
    static void ShowImage(engine::Image* image, float rotation);
    // Hides every image shown (and gives those the colour); hidden ones keep theirs.
    static void HideImage(const std::vector<engine::Ref<engine::Image>>& images);
    static void HideImage(const std::vector<engine::Ref<engine::Image>>& images, engine::Color color);
    static void HideImage(engine::Image* image);

    // The pointer relay every cell kind shares: the key (3, 4 or 5) with the cell's id.
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;

protected:
    BaseBlock() = default;
    void ReportPointer(MessageDefines key) const;
    BaseBlock(const BaseBlock&) = default;
};
