#pragma once
// Herd fixture with small litters of their own: a sow, her covering and one farrowing per
// litter, and the writers the litter tests share.
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"

#include <gtest/gtest.h>

inline QString s(int v) { return QString::number(v); }

class TesteNinhadas : public ::testing::Test {
protected:
    void SetUp() override {
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
    }
    void TearDown() override { ContextoGranja = TGlobaisGranja(); }
    // One value of the first row, null when there is no row.
    QVariant valor(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return c.IsEmpty() ? QVariant() : c.Fields(0).Value();
    }
    qint64 inteiro(const QString& sql) { return valor(sql).toLongLong(); }
    QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }
    // The first value as text; empty when NULL or when there is no row (texto gives "0" for a NULL number).
    QString campo(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return c.IsEmpty() || c.Fields(0).IsNull() ? QString() : c.Fields(0).AsString().trimmed();
    }
    int contaLinhas(const QString& tabela, const QString& condicao) {
        return static_cast<int>(inteiro(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + condicao));
    }
    int novoCodigo(const QString& tabela, const QString& campo) {
        return static_cast<int>(mrSQLFirebird.GetMaxField(q, tabela, campo) + 1);
    }
    // A sow of her own with one farrowing of `vivos` piglets on `data` (counters at 0).
    struct Ninhada {
        int matriz, cobertura, parto;
    };
    Ninhada ninhada(const QString& id, const QDate& data, int vivos) {
        Ninhada n{};
        n.matriz = r.InsereMatriz(id, QDate(2024, 1, 2));
        n.cobertura = r.InsereCobertura(n.matriz, 1, data.addDays(-115));
        n.parto = r.InserePartos(n.matriz, n.cobertura, 1, data, vivos);
        r.Executa(QStringLiteral("UPDATE emrParto SET nuDoado = 0, nuRecebido = 0 WHERE cdParto = ") + s(n.parto));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'L', nuCiclos = 1 WHERE cdMatriz = ") + s(n.matriz));
        return n;
    }
    // Piglets of farm 1 from one litter to another (0: outside the litters).
    static TMovimentoMaternidade movimento(int k, int origem, int destino, const QDate& data, int quantidade, const QDate& nascimento = {},
                                           double peso = 0) {
        TMovimentoMaternidade m;
        m.cdMovMaternidade = s(k);
        m.cdEmpresa = QStringLiteral("1");
        m.cdPartoOrigem = origem ? s(origem) : QString();
        m.cdPartoDestino = destino ? s(destino) : QString();
        m.dtMovimentacao = data;
        m.dtMediaNascimento = nascimento;
        m.quantidade = quantidade;
        m.pesoMedioNascimento = peso;
        return m;
    }
    void moveLeitoes(int origem, int destino, const QDate& data, int quantidade, const QDate& nascimento = {}, double peso = 0) {
        const int k = novoCodigo(QStringLiteral("emrMovMaternidade"), QStringLiteral("cdMovMaternidade"));
        mrSQLFirebird.GravaMovimentoMaternidade(q, movimento(k, origem, destino, data, quantidade, nascimento, peso));
    }
    int morte(int parto, const QDate& data, int mortos) {
        const int k = novoCodigo(QStringLiteral("emrMovAnimais"), QStringLiteral("cdMovAnimais"));
        TMorteMaternidade m;
        m.cdMovAnimais = s(k);
        m.cdEmpresa = QStringLiteral("1");
        m.cdParto = s(parto);
        m.cdFuncionario = QStringLiteral("901");
        m.hora = QStringLiteral("10:15");
        m.dtMovimentacao = m.dtNascimento = data;
        m.mortos = mortos;
        m.marcaOrigem = QStringLiteral("*");
        mrSQLFirebird.GravaMorteMaternidade(q, QLatin1Char('I'), m);
        return k;
    }
    QString estado(int matriz) {
        return texto(QStringLiteral("SELECT flEstadoReprodutivo FROM emrMatriz WHERE cdMatriz = ") + s(matriz));
    }
    int desmamesAutomaticos(int cobertura) {
        return contaLinhas(QStringLiteral("emrDesmame"),
                           QStringLiteral("cdCobertura = ") + s(cobertura) + QStringLiteral(" AND flGeradoAutomaticamente = 'S'"));
    }

    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    TvdQuery q{&r.Conexao()};
};
