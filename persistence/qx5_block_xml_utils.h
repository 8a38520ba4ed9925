#pragma once
// QX5_BlockXMLUtils: the number and position texts of code files.
#include "engine/math.h"

#include <string>
#include <string_view>

class QX5_BlockXMLUtils {
public:
    QX5_BlockXMLUtils() = delete;

    // "(x, y, z)" read back: leading "(" and trailing ")" stripped, split at ",", parts 0 to 2
    // read with StringToFloat. A missing or unreadable part reads as 0.
    [[nodiscard]] static qx5::Vector3 StringToVector3(std::string_view stringValue);
    // Invariant number symbols (a point as decimal separator, white space around allowed);
    // anything that does not parse gives 0.
    [[nodiscard]] static float StringToFloat(std::string_view stringValue);
    // "(512.3, 288.0, 0.0)": each coordinate rounded to one digit after a point, whatever the
    // process locale. Negative zero is written as 0.0.
    [[nodiscard]] static std::string Vector3ToString(qx5::Vector3 value);
    // Vector3ToString appended to out.
    static void AppendVector3(std::string& out, qx5::Vector3 value);
};
