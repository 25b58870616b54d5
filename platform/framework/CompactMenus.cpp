/*
 * Makes GTK menus compact by adding one CSS provider for the default screen at application
 * priority, which removes item minimum heights and shrinks paddings and margins to a pixel. A
 * static flag applies it at most once, and only after a screen exists.
 */
#include "platform/framework/CompactMenus.h"

#include <gtk/gtk.h>

void UseCompactMenus() {
  static bool applied = false;
  if (applied) return;
  GdkScreen* screen = gdk_screen_get_default();
  // Returns before the flag is set, so a call made before a screen exists can be repeated later.
  if (!screen) return;
  applied = true;
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css,
                                  "menu menuitem { min-height: 0; padding-top: 1px; padding-bottom: 1px; }\n"
                                  "menu separator { margin-top: 1px; margin-bottom: 1px; }\n"
                                  "menu menuitem label { margin-top: -1px; margin-bottom: -1px; }\n",
                                  -1, nullptr);
  gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The screen holds its own reference to the provider, so releasing this one keeps the style in
  // force.
  g_object_unref(css);
}
