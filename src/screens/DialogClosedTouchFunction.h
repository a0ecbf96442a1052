#pragma once

#include "engine/ClassInfo.h"

#include <string>

namespace wb {

// What a screen dialog tells the scene when one of its buttons is pressed: the operation functionName,
// with functionParameter, on the first active object tagged targetTag. Scene data:
//   "dialogClosedFunction": {"functionName": "YesNoDialogClosed", "targetTag": "GameController",
//                            "functionParameter": 0}
struct DialogClosedTouchFunction {
    std::string functionName;
    std::string targetTag;
    float functionParameter = 0;

    // Sends it; nothing when the name or the tag is empty.
    void Send() const;
};

template <> struct FieldCodec<DialogClosedTouchFunction> {
    static bool Read(const Value& v, DialogClosedTouchFunction& out, LoadContext& ctx, std::string& error);
    static Value Write(const DialogClosedTouchFunction& f);
};

} // namespace wb
