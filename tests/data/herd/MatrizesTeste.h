#pragma once
// Herd fixture with sows of the test's own in every state, dated from today: the sow
// summary tables follow from the schema's triggers as the events are written; the sow's
// state and cycle count are set on her row as the entry forms would leave them.
#include "TesteRebanhoBase.h"

#include <QVariant>
#include <set>
#include <vector>

inline QString s(int v) { return QString::number(v); }

class TesteMatrizes : public TTesteRebanho {
protected:
    // One value of the first row, null when there is no row.
    QVariant valor(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return c.IsEmpty() ? QVariant() : c.Fields(0).Value();
    }
    static QDate hoje(int dias = 0) { return QDate::currentDate().addDays(dias); }

    // A sow of farm 1 entered long ago, with her state and cycle count as given.
    int matriz(const QString& id, QChar estado, int ciclos) {
        const int m = r.InsereMatriz(id, hoje(-400));
        defineEstado(m, estado, ciclos);
        mine.insert(m);
        return m;
    }
    void defineEstado(int m, QChar estado, int ciclos) {
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = '%1', nuCiclos = %2 WHERE cdMatriz = %3")
                      .arg(estado)
                      .arg(ciclos)
                      .arg(m));
    }
    // A farrowing with its counters at 0 (the writer leaves them NULL).
    int parto(int m, int cobertura, int ciclo, const QDate& data, int vivos) {
        const int p = r.InserePartos(m, cobertura, ciclo, data, vivos);
        r.Executa(QStringLiteral("UPDATE emrParto SET nuDoado = 0, nuRecebido = 0 WHERE cdParto = ") + s(p));
        return p;
    }
    // A weaned empty sow: covering, farrowing and weaning of one cycle, weaned `dias` ago.
    int vazia(const QString& id, int diasDesdeDesmame) {
        const int m = matriz(id, QLatin1Char('V'), 1);
        const QDate d = hoje(-diasDesdeDesmame);
        const int c = r.InsereCobertura(m, 1, d.addDays(-136));
        parto(m, c, 1, d.addDays(-21), 10);
        r.InsereDesmame(m, c, 1, d, 10);
        return m;
    }
    int gestante(const QString& id, int diasDesdeCobertura) {
        const int m = matriz(id, QLatin1Char('G'), 1);
        r.InsereCobertura(m, 1, hoje(-diasDesdeCobertura));
        return m;
    }
    struct Lactante {
        int matriz, cobertura, parto;
    };
    Lactante lactante(const QString& id, int diasDesdeParto, int vivos = 11) {
        Lactante l{};
        l.matriz = matriz(id, QLatin1Char('L'), 1);
        l.cobertura = r.InsereCobertura(l.matriz, 1, hoje(-diasDesdeParto - 115));
        l.parto = parto(l.matriz, l.cobertura, 1, hoje(-diasDesdeParto), vivos);
        return l;
    }
    // The test's own sows of a list, in the list's order.
    std::vector<int> minhas(TvdQuery& consulta, const QString& coluna = QStringLiteral("cdMatriz")) {
        std::vector<int> r;
        for (consulta.First(); !consulta.Eof(); consulta.Next()) {
            const int m = static_cast<int>(consulta.FieldByName(coluna).AsInteger());
            if (mine.count(m)) r.push_back(m);
        }
        return r;
    }
    // Moves the query to the sow's row; false when she is not listed.
    static bool localiza(TvdQuery& consulta, int m, const QString& coluna = QStringLiteral("cdMatriz")) {
        for (consulta.First(); !consulta.Eof(); consulta.Next())
            if (consulta.FieldByName(coluna).AsInteger() == m) return true;
        return false;
    }
    void abre(const QStringList& sql) {
        q.Close();
        q.SQL() = sql;
        q.Open();
    }

    std::set<int> mine;
};
