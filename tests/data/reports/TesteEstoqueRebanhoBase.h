#pragma once
// The herd fixture with the register columns the entry forms would have written beside the
// events (the fixture writes the events only): the cycle at entry and the first covering of
// each sow, the bought-pregnant flag of 103's covering, each sow's live state after her last
// event, the sale's kind, and the boar R01's flags (an artificial-insemination boar).
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"

#include <QVariant>

#include <map>

class TTesteEstoqueRebanho : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        matriz(r.M1, 2, QStringLiteral("V"), QStringLiteral("V"), QDate(2024, 2, 20));  // sold on 10/01/2025
        matriz(r.M2, 1, QStringLiteral("V"), QStringLiteral("A"), QDate(2024, 2, 25));
        matriz(r.M3, 0, QStringLiteral("G"), QStringLiteral("A"), QDate(2024, 2, 1));
        r.Executa(QStringLiteral("UPDATE emrCobertura SET flCompraGestante = IIF(cdMatriz = %1, 'S', 'N')").arg(r.M3));
        r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'N'"));
        reprodutor(r.R1, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("A"));
    }

    void matriz(int cdMatriz, int ciclos, const QString& estado, const QString& situacao, const QDate& primeiraCobertura,
                int cicloEntrada = 0) {
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = %1, flEstadoReprodutivo = '%2', flSituacao = '%3', CicloEntrada = %4, "
                                 "dtPrimeiraCobertura = %5 WHERE cdMatriz = %6")
                      .arg(ciclos)
                      .arg(estado, situacao)
                      .arg(cicloEntrada)
                      .arg(primeiraCobertura.isValid() ? QStringLiteral("'") + primeiraCobertura.toString(Qt::ISODate) + QLatin1Char('\'')
                                                       : QStringLiteral("NULL"))
                      .arg(cdMatriz));
    }
    void reprodutor(int cd, const QString& semen, const QString& rufiao, const QString& montaNatural, const QString& situacao,
                    const QDate& saida = {}) {
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = '%1', flRufiao = '%2', flUtilizadoEmMontaNatural = '%3', "
                                 "flSituacao = '%4', dtSaida = %5 WHERE cdReprodutor = %6")
                      .arg(semen, rufiao, montaNatural, situacao)
                      .arg(saida.isValid() ? QStringLiteral("'") + saida.toString(Qt::ISODate) + QLatin1Char('\'') : QStringLiteral("NULL"))
                      .arg(cd));
    }

    // The snapshot of the sows: cdMatriz -> situation, state and cycle ("AL1").
    std::map<int, QString> estoque() {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT cdMatriz, flSituacao, flEstadoReprodutivo, nuCiclos FROM ") +
                       RetornaTabelaTemp(QStringLiteral("Estoque"));
        s.Open();
        std::map<int, QString> m;
        for (; !s.Eof(); s.Next())
            m[static_cast<int>(s.Fields(0).AsInteger())] =
                s.Fields(1).AsString().trimmed() + s.Fields(2).AsString().trimmed() + QString::number(s.Fields(3).AsInteger());
        return m;
    }
    // The open query's rows: the label column -> the value column.
    std::map<QString, QVariant> porRotulo(const QString& rotulo, const QString& valor) {
        std::map<QString, QVariant> m;
        for (q.First(); !q.Eof(); q.Next()) m[q.FieldByName(rotulo).AsString().trimmed()] = q.FieldByName(valor).Value();
        return m;
    }
};
