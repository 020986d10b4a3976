// The day results and cash balance listing of the open day. Its button lists the day in six
// grouped sections and the cash balance, and appends the listed results to the history.
#pragma once
#include <QWidget>

class QPushButton;
class QTableWidget;

class FrmVmes : public QWidget {
    Q_OBJECT
public:
    explicit FrmVmes(QWidget* parent = nullptr);
    void Command1_Click();

private:
    QPushButton* Command1;
    QTableWidget* FlexMes;
};
