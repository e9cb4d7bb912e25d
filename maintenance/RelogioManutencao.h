#pragma once
// Today's date for the maintenance's due check and the dates it writes. The one place a
// test sets the day: the scope guard puts the real clock back when it ends.
#include <QDate>
#include <QDateTime>

namespace RelogioManutencao {
QDate Hoje();
QDateTime Agora();

class TDiaFixo {
public:
    explicit TDiaFixo(const QDate& dia);
    ~TDiaFixo();
    TDiaFixo(const TDiaFixo&) = delete;
    TDiaFixo& operator=(const TDiaFixo&) = delete;

private:
    QDate m_anterior;
};
}  // namespace RelogioManutencao
