// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Credits page: the author's label and the two link shapes, to the maker's web page and
// to a mail to the maker.
#include <QWidget>

class QLabel;

namespace vorn {
class TkwShape;
}

class TCreditsPage : public QWidget {
    Q_OBJECT

public:
    explicit TCreditsPage(QWidget* Parent);

    // Centres the shapes across the page as it is now wide; a later resize leaves them.
    void CentreLinks();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QLabel* authorLabel_ = nullptr;
    vorn::TkwShape* webLink_ = nullptr;
    vorn::TkwShape* mailLink_ = nullptr;
};
