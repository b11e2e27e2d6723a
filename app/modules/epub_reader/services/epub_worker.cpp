#include "epub_worker.h"

QThreadPool &epubWorkers()
{
    static QThreadPool pool;
    return pool;
}
