/*
 * Turns each variant found into one warning: its name and reason, how callers meet it, beside the
 * display file or in its place, then a remedy. With no package set, nothing is reported, whatever
 * `found` holds.
 */
#include "check/findings/variant_findings.h"

#include "screens/screen_paths.h"

namespace daygem {

void report_variants(const BoardVariants& variants, const ScreenConfig& config, Findings& findings) {
  if (!variants.package) return;
  const std::string display = display_path(config);
  for (const BoardVariant& variant : variants.found) {
    std::string text = shown(variant.name) + ": " + variant.why + ". The run never changes it, so " +
                       (variant.beside ? "callers see it every day beside " + shown(display)
                                       : "callers may see it in place of today's " + shown(display)) +
                       ". ";
    // With `also` as "msg" the advice includes "--also msg"; an empty one leaves moving the file
    // as the only remedy.
    if (!variant.also.empty())
      text += "Give daygem and daygem-check " + unbroken("--also " + variant.also) +
              " to keep it today's (each screen then wants its own form), or move it aside.";
    else
      text += "Move it out of that directory for today's screen to show alone.";
    findings.push_back({Severity::warning, FindingKind::board_variant, variant.name, {}, std::move(text)});
  }
}

}  // namespace daygem
