#pragma once
// Herd fixture for the pharmacy and the material store: vaccines, materials and their
// launches written with plain inserts (each launch kept, so a test can compute on its own),
// and one value read back at a time.
#include "TesteRebanhoBase.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"

#include <QVariant>
#include <cmath>
#include <map>
#include <vector>

// One launch as the screens store it: exits carry a negative quantity.
struct TLancamentoEstoque {
    int produto = 0;
    QDate data;
    QString tipo;
    double quantidade = 0;
    double unitario = 0;
    int empresa = 1;
    int codigo = 0;  // given by the fixture
};

inline double Arredonda5(double v) { return std::round(v * 1e5) / 1e5; }
inline long long Em5Casas(double v) { return std::llround(v * 1e5); }

class TTesteEstoque : public TTesteRebanho {
protected:
    QVariant valor(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return c.IsEmpty() ? QVariant() : c.Fields(0).Value();
    }
    static QString data(const QDate& d) { return mrSQLFirebird.getFormatedDate(d); }

    void vacina(int codigo, const QString& nome, double relacao, QChar tipo = QLatin1Char('V'), int diasCarencia = -1,
                QChar situacao = QLatin1Char('A')) {
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, relacaoUnidade, flSituacao, unidadeCompra, "
                                 "unidadeConsumo, nuDiasCarencia) VALUES (%1, %2, '%3', %4, '%5', 'Frasco', 'Dose', %6)")
                      .arg(codigo)
                      .arg(TextoSQL(nome))
                      .arg(tipo)
                      .arg(NumeroSQL(relacao, 5))
                      .arg(situacao)
                      .arg(diasCarencia < 0 ? QStringLiteral("NULL") : QString::number(diasCarencia)));
    }
    void material(int codigo, const QString& nome, QChar situacao = QLatin1Char('A')) {
        r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, flSituacao) VALUES (%1, %2, '%3')")
                      .arg(codigo)
                      .arg(TextoSQL(nome))
                      .arg(situacao));
    }
    // Writes the launch into the vaccine (or material) table and keeps it.
    int lanca(TLancamentoEstoque l, bool ehMaterial = false) {
        l.codigo = ++ultimoCodigo;
        const QString tabela = ehMaterial ? QStringLiteral("emrLancamentoMaterial") : QStringLiteral("emrLancamentoVacina");
        const QString chave = ehMaterial ? QStringLiteral("cdLancamentoMaterial") : QStringLiteral("cdLancamentoVacina");
        const QString produto = ehMaterial ? QStringLiteral("cdMaterial") : QStringLiteral("cdVacina");
        const QString qt = ehMaterial ? QStringLiteral("qtMaterial") : QStringLiteral("qtVacina");
        r.Executa(QStringLiteral("INSERT INTO %1 (%2, cdEmpresa, %3, dtLancamento, flTipoLancamento, %4, vlUnitario) "
                                 "VALUES (%5, %6, %7, %8, %9, %10, %11)")
                      .arg(tabela, chave, produto, qt)
                      .arg(l.codigo)
                      .arg(l.empresa)
                      .arg(l.produto)
                      .arg(data(l.data), TextoSQL(l.tipo), NumeroSQL(l.quantidade, 5), NumeroSQL(l.unitario, 5)));
        (ehMaterial ? lancamentosMaterial : lancamentosVacina).push_back(l);
        return l.codigo;
    }
    int vac(int produto, const QDate& d, const char* tipo, double qt, double unitario = 0, int empresa = 1) {
        return lanca({produto, d, QString::fromLatin1(tipo), qt, unitario, empresa});
    }
    int mat(int produto, const QDate& d, const char* tipo, double qt, double unitario = 0, int empresa = 1) {
        return lanca({produto, d, QString::fromLatin1(tipo), qt, unitario, empresa}, true);
    }
    // The opening-stock launch of a new item (1 January 1900).
    static QDate abertura() { return QDate(1900, 1, 1); }

    std::vector<TLancamentoEstoque> lancamentosVacina, lancamentosMaterial;

private:
    int ultimoCodigo = 90000;
};
