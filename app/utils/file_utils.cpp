#include "utils/file_utils.h"

#include "folders.h"

#include <stdexcept>

QString FileUtils::getAppDirectory()
{
    const QString support = zf::Folders::support();
    if (!support.isEmpty())
        return support;
    const QString temporary = zf::Folders::temporary();
    if (temporary.isEmpty())
        throw std::runtime_error("neither the support folder nor the temporary folder is available");
    return temporary;
}
