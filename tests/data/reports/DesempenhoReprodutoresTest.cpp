// Boar coverings and the boar performance table over coverings written on new sows and boars
// of the herd fixture; every expected value is counted by hand from the events below.
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "data/reports/mrSQLDesempenhoReprodutores.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TD = TmrSQLDesempenhoReprodutores;

// SetUp writes five coverings, each on its own new sow, and the tests compare what the report
// methods return with counts made from those rows. Four coverings fall in February 2026 and one on
// 1 March, so the period a test passes decides whether the boarless mating takes part. The helpers
// and the report calls all load their results into the shared query q, so rows must be copied out
// before the next call.
class DesempenhoReprodutores : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        sozinho = r.InsereReprodutor(QStringLiteral("SOZINHO"), QDate(2025, 6, 1));
        dividido = r.InsereReprodutor(QStringLiteral("DIVIDIDO"), QDate(2025, 6, 1));
        parceiro = r.InsereReprodutor(QStringLiteral("PARCEIRO"), QDate(2025, 6, 1));

        // the lone boar: two matings and a farrowing of 12 live and 1 stillborn; one mating and a
        // return to heat 21 days later
        const int a1 = cobre(QStringLiteral("S-A1"), QDate(2026, 2, 1), sozinho, {sozinho, sozinho});
        // The farrowing needs the sow as well as the covering, and cobre returns only the
        // covering, so the sow is read back from it.
        const int ma1 = matriz(a1);
        // This farrowing, 114 days after the covering, lies beyond the 28 February end of the
        // usual test period. It is still expected in the counts, because the period selects
        // coverings by their own date.
        r.InserePartos(ma1, a1, 1, QDate(2026, 5, 26), 12);
        r.Executa(QStringLiteral("UPDATE emrParto SET nuNatimorto = 1 WHERE cdCobertura = %1").arg(a1));
        retornoCio = cobre(QStringLiteral("S-A2"), QDate(2026, 2, 3), sozinho, {sozinho});
        const int o = r.InsereOcorrencia(matriz(retornoCio), 3, QDate(2026, 2, 24));
        // Ties the return to heat to its covering, so that the reports can show it as that
        // covering's outcome.
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(retornoCio).arg(o));

        // the shared boar: one covering with his partner, one alone that farrowed 10
        compartilhada = cobre(QStringLiteral("S-B1"), QDate(2026, 2, 5), dividido, {dividido, parceiro});
        const int b2 = cobre(QStringLiteral("S-B2"), QDate(2026, 2, 6), dividido, {dividido});
        r.InserePartos(matriz(b2), b2, 1, QDate(2026, 5, 31), 10);

        // in March: a second mating with no boar
        semReprodutor = cobre(QStringLiteral("S-N1"), QDate(2026, 3, 1), sozinho, {sozinho, 0});
    }

    // Creates a sow, her covering and one mating per entry of montas, numbered from 1 in list
    // order and all on the same day. The boar on the covering row is set apart from those of the
    // matings, so the two can differ. A 0 in montas is written as NULL, a mating with no boar.
    // Returns the covering's key.
    int cobre(const QString& id, const QDate& dia, int reprodutor, std::initializer_list<int> montas) {
        const int m = r.InsereMatriz(id, QDate(2025, 12, 1));
        const int c = r.InsereCobertura(m, 1, dia);
        r.Executa(QStringLiteral("UPDATE emrCobertura SET cdReprodutor = %1 WHERE cdCobertura = %2").arg(reprodutor).arg(c));
        int n = 0;
        for (int rep : montas) {
            const int k = r.InsereMonta(c, ++n, dia);
            r.Executa(QStringLiteral("UPDATE emrMonta SET cdReprodutor = %1 WHERE cdMonta = %2")
                          .arg(rep ? QString::number(rep) : QStringLiteral("NULL"))
                          .arg(k));
        }
        return c;
    }
    // Replaces whatever q held, so it can't be called while walking a result. The covering must
    // exist, as the first row is read without a check.
    int matriz(int cobertura) {
        Abre(QStringLiteral("SELECT cdMatriz FROM emrCobertura WHERE cdCobertura = %1").arg(cobertura));
        return static_cast<int>(q.Fields(0).AsInteger());
    }

    // Filled by position in desempenho, so the order of the fields must match the order of the
    // columns read there; swapping two of the same type would still compile.
    struct Linha {
        QString monta;
        int coberturas = 0, repeticoes = 0, partos = 0;
        double percRepCio = 0, nascTotais = 0, vivos = 0, montasPorCobertura = 0;
    };
    // The default dates leave out the March covering. Passing {} for both gives null dates, which
    // lift the limits. Rows keep the order of the query, which the tests rely on when they index
    // them.
    std::vector<Linha> desempenho(int reprodutor, const QDate& inicio = QDate(2026, 1, 1), const QDate& fim = QDate(2026, 2, 28)) {
        TD::RetornaDesempenhoReprodutor(q, QString::number(reprodutor), inicio, fim);
        std::vector<Linha> v;
        for (; !q.Eof(); q.Next())
            v.push_back({q.FieldByName(QStringLiteral("Monta")).AsString().trimmed(),
                         static_cast<int>(q.FieldByName(QStringLiteral("Coberturas")).AsInteger()),
                         static_cast<int>(q.FieldByName(QStringLiteral("RepeticaoCio")).AsInteger()),
                         static_cast<int>(q.FieldByName(QStringLiteral("Partos")).AsInteger()),
                         q.FieldByName(QStringLiteral("PercRepCio")).AsFloat(), q.FieldByName(QStringLiteral("NascTotais")).AsFloat(),
                         q.FieldByName(QStringLiteral("Vivos")).AsFloat(), q.FieldByName(QStringLiteral("MontasPorCobertura")).AsFloat()});
        return v;
    }
    std::vector<int> coberturasDe(int reprodutor, const QDate& inicio, const QDate& fim) {
        TD::RetornaCoberturasReprodutor(q, QString::number(reprodutor), inicio, fim);
        std::vector<int> v;
        for (; !q.Eof(); q.Next()) v.push_back(static_cast<int>(q.FieldByName(QStringLiteral("cdCobertura")).AsInteger()));
        return v;
    }

    int sozinho = 0, dividido = 0, parceiro = 0, retornoCio = 0, compartilhada = 0, semReprodutor = 0;
};

TEST_F(DesempenhoReprodutores, ReprodutorQueServiuSozinhoMostraSoOGeral) {
    const auto v = desempenho(sozinho);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].monta, QStringLiteral("Geral"));
    EXPECT_EQ(v[0].coberturas, 2);
    // One return to heat over two coverings gives the 50 per cent below.
    EXPECT_EQ(v[0].repeticoes, 1);
    EXPECT_DOUBLE_EQ(v[0].percRepCio, 50);
    EXPECT_EQ(v[0].partos, 1);
    EXPECT_DOUBLE_EQ(v[0].nascTotais, 13);
    EXPECT_DOUBLE_EQ(v[0].vivos, 12);
    EXPECT_DOUBLE_EQ(v[0].montasPorCobertura, 1.5);  // 2 + 1 matings over 2 coverings

    // without dates every covering counts, March's included: its boarless second mating makes it
    // a shared covering
    const auto todas = desempenho(sozinho, {}, {});
    // The March covering is the shared one and the two of February are exclusive, so all three
    // rows appear and the general one counts 1 + 2 = 3.
    ASSERT_EQ(todas.size(), 3u);
    EXPECT_EQ(todas[0].monta, QStringLiteral("Mista"));
    EXPECT_EQ(todas[0].coberturas, 1);
    EXPECT_EQ(todas[2].coberturas, 3);
}

TEST_F(DesempenhoReprodutores, ReprodutorComCoberturasDivididasMostraMistaExclusivaEGeral) {
    const auto v = desempenho(dividido);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].monta, QStringLiteral("Mista"));
    EXPECT_EQ(v[0].coberturas, 1);
    EXPECT_EQ(v[0].partos, 0);
    EXPECT_DOUBLE_EQ(v[0].vivos, 0);
    EXPECT_DOUBLE_EQ(v[0].nascTotais, 0);
    EXPECT_EQ(v[1].monta, QStringLiteral("Exclusiva"));
    EXPECT_EQ(v[1].coberturas, 1);
    EXPECT_EQ(v[1].partos, 1);
    EXPECT_DOUBLE_EQ(v[1].vivos, 10);
    EXPECT_DOUBLE_EQ(v[1].montasPorCobertura, 1);
    EXPECT_EQ(v[2].monta, QStringLiteral("Geral"));
    EXPECT_EQ(v[2].coberturas, 2);
    EXPECT_EQ(v[2].partos, 1);
    // Stays at 10 and not 5: the covering without a farrowing doesn't dilute the live births.
    EXPECT_DOUBLE_EQ(v[2].vivos, 10);

    // the partner has no farrowing in his only covering
    const auto p = desempenho(parceiro);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.back().monta, QStringLiteral("Geral"));
    EXPECT_EQ(p.back().coberturas, 1);
    EXPECT_DOUBLE_EQ(p.back().nascTotais, 0);
    EXPECT_DOUBLE_EQ(p.back().vivos, 0);
}

TEST_F(DesempenhoReprodutores, TodosOsReprodutoresAtivosSemCodigo) {
    // The partner has a covering within the period, so only his situation can keep him out of the
    // table.
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = 'D' WHERE cdReprodutor = %1").arg(parceiro));
    TD::GeraDesempenhoReprodutores(q, {}, QDate(2026, 1, 1), QDate(2026, 2, 28));
    Abre(QStringLiteral("SELECT cdReprodutor, COUNT(*) FROM ") + RetornaTabelaTemp(QStringLiteral("DesempReprodutor")) +
         QStringLiteral(" GROUP BY cdReprodutor"));
    std::map<int, int> linhas;
    for (; !q.Eof(); q.Next()) linhas[static_cast<int>(q.Fields(0).AsInteger())] = static_cast<int>(q.Fields(1).AsInteger());
    // The work table holds both rows even for a boar with no shared covering, while
    // RetornaDesempenhoReprodutor gives just the general one for him.
    EXPECT_EQ(linhas[sozinho], 2);   // exclusive and general
    EXPECT_EQ(linhas[dividido], 3);
    EXPECT_EQ(linhas.count(parceiro), 0u);  // culled
}

TEST_F(DesempenhoReprodutores, CoberturasDoReprodutorComOResultado) {
    TD::RetornaCoberturasReprodutor(q, QString::number(sozinho), QDate(2026, 1, 1), QDate(2026, 2, 28));
    std::map<int, std::map<QString, QVariant>> linhas;
    // Keyed by covering, so the checks don't depend on row order.
    for (; !q.Eof(); q.Next())
        for (const char* c : {"Rep1", "Rep2", "Data", "Total", "DiasOcorrencia", "Ocorrencia", "nmTipoOcorrencia"})
            linhas[static_cast<int>(q.FieldByName(QStringLiteral("cdCobertura")).AsInteger())][QLatin1String(c)] =
                q.FieldByName(QLatin1String(c)).Value();
    ASSERT_EQ(linhas.size(), 2u);
    const auto& rc = linhas[retornoCio];
    EXPECT_EQ(rc.at(QStringLiteral("DiasOcorrencia")).toInt(), 21);
    EXPECT_EQ(rc.at(QStringLiteral("Data")).toDate(), QDate(2026, 2, 24));
    // The expected text is built from the type's name in the same row, so the test doesn't depend
    // on how that type is named in the database.
    EXPECT_EQ(rc.at(QStringLiteral("Ocorrencia")).toString(),
              rc.at(QStringLiteral("nmTipoOcorrencia")).toString().trimmed() + QStringLiteral(" - 21 dias"));
    // Without a farrowing the total is null, not 0.
    EXPECT_TRUE(rc.at(QStringLiteral("Total")).isNull());
    // SetUp doesn't keep the key of the covering that farrowed, so it is found as the one that
    // isn't retornoCio. Its total is 12 live + 1 stillborn = 13.
    for (const auto& [cob, l] : linhas)
        if (cob != retornoCio) {
            EXPECT_EQ(l.at(QStringLiteral("Data")).toDate(), QDate(2026, 5, 26));
            EXPECT_EQ(l.at(QStringLiteral("Total")).toInt(), 13);
            EXPECT_TRUE(l.at(QStringLiteral("Ocorrencia")).isNull());
            EXPECT_EQ(l.at(QStringLiteral("Rep2")).toString().trimmed(), QStringLiteral("SOZINHO"));
        }

    // the shared covering names both boars, and is the partner's too
    TD::RetornaCoberturasReprodutor(q, QString::number(parceiro), QDate(2026, 1, 1), QDate(2026, 2, 28));
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdCobertura")).AsInteger(), compartilhada);
    // Rep1 and Rep2 follow the order of the matings, whichever boar was asked for.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Rep1")).AsString().trimmed(), QStringLiteral("DIVIDIDO"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Rep2")).AsString().trimmed(), QStringLiteral("PARCEIRO"));

    // a mating without a boar lists its covering for every boar, within the dates
    EXPECT_EQ(coberturasDe(parceiro, QDate(2026, 3, 1), QDate(2026, 3, 31)), std::vector<int>{semReprodutor});
    EXPECT_EQ(coberturasDe(dividido, QDate(2026, 3, 1), QDate(2026, 3, 31)), std::vector<int>{semReprodutor});
    // With an open end and a start after 1 March nothing is left, so the boarless covering obeys
    // the dates too.
    EXPECT_TRUE(coberturasDe(dividido, QDate(2026, 4, 1), {}).empty());
}

}  // namespace
