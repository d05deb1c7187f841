// The header of a collected force file with icode 103 (every group line
// titled), as the writer lays it out; shared by the force-file and collect
// tests.
#pragma once

#include <string>

inline const std::string kCollectedHeader103 =
    "     speed      heel       yaw     dkeel     drudr      sink      trim     103\n"
    "       swethl       swetkl       swetbl       swetbb       swetrd       swetwg\n"
    "       xwethl       xxxxxx       xxxxxx        wcrew        xcrew       wxcrew\n"
    "        cfxsl        cfysl        cfzsl        cmxsl        cmysl        cmzsl\n"
    "        cfxst        cfyst        cfzst        cmxst        cmyst        cmzst\n"
    "       cfxvhl       cfyvhl       cfzvhl       cmxvhl       cmyvhl       cmzvhl\n"
    "       cfxvkl       cfyvkl       cfzvkl       cmxvkl       cmyvkl       cmzvkl\n"
    "       cfxvbl       cfyvbl       cfzvbl       cmxvbl       cmyvbl       cmzvbl\n"
    "       cfxvwg       cfyvwg       cfzvwg       cmxvwg       cmyvwg       cmzvwg\n"
    "       cfxvrd       cfyvrd       cfzvrd       cmxvrd       cmyvrd       cmzvrd\n"
    "       cfxvfr       cfyvfr       cfzvfr       cmxvfr       cmyvfr       cmzvfr\n"
    "        cfxcf        cfycf        cfzcf        cmxcf        cmycf        cmzcf\n"
    "        cfxdy        cfydy        cfzdy        cmxdy        cmydy        cmzdy\n"
    "        cfxwl        cfywl        cfzwl        cmxwl        cmywl        cmzwl\n";
