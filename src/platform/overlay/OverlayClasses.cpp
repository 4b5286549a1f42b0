/*
 * Ties the names used in scene files to the members of three overlay components, so that loading a
 * scene can fill them in. Each class is added with a function that lists its fields. The quoted
 * names are what the files must contain, so changing one means changing the scenes that use it.
 */
#include "platform/overlay/OverlayClasses.h"

#include "platform/overlay/ScreenText.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/overlay/WidgetShowcase.h"
#include "platform/scene/ClassRegistry.h"

namespace rwd {

void registerOverlayClasses(ClassRegistry& registry) {
  registry.add<ScreenWidget>("ScreenWidget", [](ClassBuilder<ScreenWidget>& c) {
    c.field("anchor", &ScreenWidget::anchor);
    c.field("layer", &ScreenWidget::layer);
    c.field("cover", &ScreenWidget::cover);
    c.field("scale", &ScreenWidget::scale);
    c.field("inset", &ScreenWidget::inset);
    c.field("image", &ScreenWidget::image);
    c.field("tint", &ScreenWidget::tint);
  });
  registry.add<ScreenText>("ScreenText", [](ClassBuilder<ScreenText>& c) {
    c.field("anchor", &ScreenText::anchor);
    c.field("offset", &ScreenText::offset);
    c.field("text", &ScreenText::text);
    c.field("font", &ScreenText::font);
    c.field("size", &ScreenText::size);
    c.field("heightShare", &ScreenText::heightShare);
    c.field("color", &ScreenText::color);
    c.field("layer", &ScreenText::layer);
    // The file holds the alignment as a word, so it is parsed rather than copied. The type is
    // tested first because get<std::string>() throws on other JSON types: a 5 ends in the error
    // text without reaching the parser.
    c.custom("alignment", [](ScreenText& t, const nlohmann::json& v, FieldContext&, std::string& err) {
      if (!v.is_string() || !parseTextAlign(v.get<std::string>(), t.alignment)) {
        err = "expected an alignment such as \"upperleft\", \"middlecenter\" or \"lowerright\"";
        return false;
      }
      return true;
    });
  });
  registry.add<WidgetShowcase>("WidgetShowcase", [](ClassBuilder<WidgetShowcase>& c) {
    c.field("font", &WidgetShowcase::font);
    c.field("wheel", &WidgetShowcase::wheel);
  });
}

}  // namespace rwd
