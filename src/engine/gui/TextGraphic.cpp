#include "engine/gui/TextGraphic.h"

#include "engine/gui/Strings.h"
#include "engine/math/Limits.h"
#include "engine/render/Font.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace engine {

void TextGraphic::ReadFields(Fields& fields) {
    Graphic::ReadFields(fields);
    fields.Read("text", text);
    fields.Read("textKey", textKey);
    if (!textKey.empty()) {
        if (fields.Has("text")) fields.Fail("textKey", "a label takes its text from either 'text' or 'textKey', not both");
        Strings& strings = Strings::Of(fields.Context("textKey"));
        const std::vector<std::string> lacking = strings.TablesLacking(textKey);
        if (!lacking.empty()) {
            std::string tables;
            for (const std::string& table : lacking) tables += (tables.empty() ? "" : ", ") + table;
            fields.Fail("textKey", "names the string key '" + textKey + "', which " + tables + " lacks");
        }
        text = strings.Text(textKey);
        _stringsVersion = strings.Version();
    }
    fields.Read("font", font);
    fields.Read("fontSize", fontSize, {0, 1000});
    if (fontSize <= 0) fields.Fail("fontSize", "expected a size above 0");
    ReadTextAlignment(fields, "alignment", alignment);
}

void TextGraphic::FollowLanguage() {
    Scene* scene = GetScene();
    if (textKey.empty() || !scene) return;
    Strings& strings = Strings::Of(scene->Context());
    if (strings.Version() == _stringsVersion) return;
    text = strings.Text(textKey);
    _stringsVersion = strings.Version();
}

}  // namespace engine
