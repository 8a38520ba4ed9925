/*
 * Generates a random UUID and returns it as text.
 */
#include "uuid_text.h"

#include <uuid/uuid.h>

std::string NewUuidText()
{
    uuid_t id;
    uuid_generate_random(id);
    // 36 characters and the terminating null.
    char text[37];
    uuid_unparse_lower(id, text);
    return text;
}
