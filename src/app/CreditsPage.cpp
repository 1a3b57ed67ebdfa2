// The Credits page: the author's label and the two link shapes.
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "AppSettings.h"
#include "CalculatorU.h"

void TVornF::CreateCreditsPage() {
    Label1 = new QLabel(Creditstab);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setAutoFillBackground(true);
    QPalette colours = Label1->palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::yellow);
    Label1->setPalette(colours);
    QFont bold = font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setText(QString(11, QLatin1Char('\n')) + QStringLiteral("Calculator is written by ") +
                    QStringLiteral(VORN_AUTHOR_NAME));
    auto* layout = new QVBoxLayout(Creditstab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label1);
}

void TVornF::bookChange(int Index) {
    if (book->widget(Index) != Creditstab) return;
    // Centred once, when the page is shown; a later resize leaves the shapes where they are.
    for (QWidget* shape : {kwShape1, kwShape2}) {
        if (!shape) continue;
        shape->move(Creditstab->width() / 2 - shape->width() / 2, shape->y());
    }
}
