#pragma once
// The checks of the graph option dialogs (period, scale limits), without a window: the
// refusal's message with its values, and the field that takes the focus.
#include <QDate>
#include <QString>
#include <QStringList>

enum class TCampoGrafico { Nenhum, DataInicial, DataFinal, LimiteMinimo, LimiteMaximo };

struct TChecagemGrafico {
    bool valido = true;
    QString mensagem;      // with "%p" placeholders
    QStringList valores;   // what fills them, in order
    TCampoGrafico foco = TCampoGrafico::Nenhum;
    QString TextoCompleto() const;
};

inline const QString MsgDataMaiorQue = QStringLiteral("A data %p não pode ser maior do que a data %p.");
inline const QString MsgPeriodoTresAnos = QStringLiteral("O período selecionado não pode ultrapassar três anos");
inline const QString MsgLimiteMaximoMenorLimiteMinimo = QStringLiteral("O limite máximo não pode ser menor que o limite mínimo.");
inline const QString MsgLimitesMeta = QStringLiteral("A meta deve estar entre o limite mínimo e máximo.");

// Both dates are required (checked by the form); a final date before the initial one, or
// calendar years three or more apart, are refused.
TChecagemGrafico ChecaPeriodoGrafico(const QDate& inicial, const QDate& final);
// A goal of 0 or less means none.
TChecagemGrafico ChecaLimitesGrafico(double minimo, double maximo, double meta);
