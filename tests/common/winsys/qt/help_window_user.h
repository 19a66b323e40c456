#pragma once
// A person using the help window: clicking a link of the page shown.
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "common/winsys/qt_help_viewer.h"

namespace qm::test {

// Clicks the link of the page shown that leads to `target`; false when it has none.
inline bool follow_link(QtHelpViewer* viewer, const QString& target) {
    if (!QTest::qWaitForWindowExposed(viewer)) return false;  // laid out at its size
    QTextBrowser* b = viewer->browser();
    for (QTextBlock block = b->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isAnchor() || f.charFormat().anchorHref() != target) continue;
            // The middle of the link's first character.
            QTextCursor c(b->document());
            c.setPosition(f.position());
            b->setTextCursor(c);
            b->ensureCursorVisible();
            QCoreApplication::processEvents();
            const QRect before = b->cursorRect(c);
            c.setPosition(f.position() + 1);
            const QPoint place((before.left() + b->cursorRect(c).left()) / 2, before.center().y());
            QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, place);
            return true;
        }
    return false;
}

}  // namespace qm::test
