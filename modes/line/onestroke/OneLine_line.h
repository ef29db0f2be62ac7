#pragma once
// One line of the one-stroke figure: places and turns its images between two points and shows
// the undrawn, double-line and drawn looks. On the board's separate preview object the band
// `onLine` follows the finger from the stroke's point while `isClick`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class OneLine_line : public engine::Cloneable<OneLine_line> {
public:
    static constexpr float THICKNESS = 45;

    engine::Ref<engine::Image> line;         // ordinary and one-way lines, a double line drawn twice
    engine::Ref<engine::Image> hidLine;      // a double line until drawn twice
    engine::Ref<engine::Image> onLine;       // the preview band
    engine::Ref<engine::GameObject> arrows;  // where a one-way line's arrow goes; kept hidden
    int id = 0;
    int type = 0;
    bool isClick = false;
    engine::Vector3 OncClickPonit{};

    template <class V>
    void Fields(V& v) {
        v("line", line);
        v("hidLine", hidLine);
        v("onLine", onLine);
        v("arrows", arrows);
    }

    void InitLine(engine::Color color, int index, int type, engine::Vector3 p1, engine::Vector3 p2);
    // One pass over the line: a double line shows its solid look on the second pass in a colour.
    void SetLine(engine::Color color);
    // Back to the undrawn look (isClear) or, for a double line, to the look before its last pass.
    void Reset(engine::Color color, bool isClear);
    void ClickDown(engine::Vector3 pos);
    void ClickUp();
    void Clear();

    static engine::Vector3 GetMidpoint(engine::Vector3 p1, engine::Vector3 p2);
    static float distance(engine::Vector3 p1, engine::Vector3 p2);
    // The turn of the direction from point1 to point2 off the up axis, 0 to 360 degrees.
    static float GetDirection2(engine::Vector3 point1, engine::Vector3 point2);
    // The same for the direction from the left point to the right one, 0 to 180 degrees.
    static float GetDirection1(engine::Vector3 point1, engine::Vector3 point2);
    // Within the platform's colour equality.
    static bool SameColor(engine::Color a, engine::Color b);

protected:
    void Update() override;
};
