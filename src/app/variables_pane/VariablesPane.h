// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The variables of the calculator, name and value, sorted by name, with a filter box. Values that
// changed since the last time the list was shown are highlighted; while editing is allowed a
// value can be typed over, and the pane asks for it to be stored.
#include <QSet>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

class TVariablesPane : public QWidget {
    Q_OBJECT

public:
    explicit TVariablesPane(QWidget* Parent = nullptr);

    // Name and value per variable, in the order to show; Changed holds the names to highlight.
    void ShowVariables(const std::vector<std::pair<QString, QString>>& Variables, const QSet<QString>& Changed);
    void SetEditable(bool On);
    bool Editable() const { return editable_; }

    // What is shown, filtered: the names and the values, row by row.
    QStringList ShownNames() const;
    QString ShownValue(const QString& Name) const;
    bool IsHighlighted(const QString& Name) const;
    // Types a value over a variable's, as the user does; false when the variable is not shown.
    bool EditValue(const QString& Name, const QString& Text);

    QSize sizeHint() const override;

signals:
    // A value typed over a variable's; the pane shows the old value until it is shown anew.
    void ValueEdited(const QString& Name, const QString& Text);

private:
    void Refill();
    int RowOf(const QString& Name) const;

    QLineEdit* filter_ = nullptr;
    QTableWidget* table_ = nullptr;
    std::vector<std::pair<QString, QString>> variables_;
    QSet<QString> changed_;
    bool editable_ = false;
    bool filling_ = false;
};
