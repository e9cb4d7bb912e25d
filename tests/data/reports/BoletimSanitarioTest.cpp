// The sanitary bulletin's queries on the herd fixture with the loads of CargasBoletimTeste.h:
// only loads with a GTA, the quantities of lot and sow loads, the responsible by the farm's
// choice, and the withdrawal lines worked out by hand (the 14-day medicine 'Não', the 10-day
// one 'Sim'), at most nine of them.
#include "TesteRelatoriosBase.h"
#include "data/reports/mrSQLBoletimSanitario.h"
#include "support/CargasBoletimTeste.h"

#include <gtest/gtest.h>

namespace {

struct TLinhaCarencia {
    QString nome;
    QDate data, liberacao;
    QString carencia;
    bool operator==(const TLinhaCarencia&) const = default;
    bool operator<(const TLinhaCarencia& o) const { return nome < o.nome; }
};

void PrintTo(const TLinhaCarencia& l, std::ostream* os) {
    *os << "{" << l.nome.toStdString() << ", " << l.data.toString(Qt::ISODate).toStdString() << ", "
        << l.liberacao.toString(Qt::ISODate).toStdString() << ", " << l.carencia.toStdString() << "}";
}

class BoletimSanitario : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
    }
    QString texto(const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }
    std::vector<TLinhaCarencia> carencias(const QString& tipo, const QString& movimento = {}) {
        TmrSQLBoletimSanitario::RetornaCarenciaVacinasCarga(q, QString::number(TCargasBoletim::CargaGTA), movimento, tipo, c.carregamento);
        std::vector<TLinhaCarencia> r;
        const QString nome = tipo == QLatin1String("M") ? QStringLiteral("nmPrincipioAtivo") : QStringLiteral("nmVacina");
        for (q.First(); !q.Eof(); q.Next())
            r.push_back({q.FieldByName(nome).AsString().trimmed(), q.FieldByName(QStringLiteral("Data")).AsDate(),
                         q.FieldByName(QStringLiteral("DataLiberacao")).AsDate(), q.FieldByName(QStringLiteral("Carencia")).AsString().trimmed()});
        std::sort(r.begin(), r.end());
        return r;
    }
    TCargasBoletim c{r};
};

// Phase 6: the load with a GTA only, its two sales added, the farm and its responsible.
TEST_F(BoletimSanitario, CargaDeLotesComGTA) {
    TmrSQLBoletimSanitario::AbreBoletimSanitario(q, 6, {}, {});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdCargaAnimal")).AsInteger(), TCargasBoletim::CargaGTA);
    EXPECT_EQ(q.FieldByName(QStringLiteral("quantidade")).AsInteger(), 50);
    EXPECT_EQ(texto("GTA"), QStringLiteral("GTA-0801"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtGTA")).AsDate(), QDate(2025, 3, 19));
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtCarregamento")).AsDate(), QDate(2025, 3, 20));
    EXPECT_EQ(texto("nmProprietario"), QStringLiteral("JOAO PROPRIETARIO"));
    EXPECT_EQ(texto("nmResponsavelTecnico"), QStringLiteral("DRA ANA VETERINARIA - CRMV: SC-1234"));
    EXPECT_EQ(texto("nmResponsavelInformacoes"), QStringLiteral("DRA ANA VETERINARIA"));
    EXPECT_EQ(texto("flEhMedHabilitado"), QStringLiteral("X"));
    EXPECT_EQ(texto("flEhMedParticular"), QString());
    EXPECT_EQ(texto("flEhCicloCompleto"), QStringLiteral("X"));
    EXPECT_EQ(texto("flEhTerminador"), QString());
    EXPECT_EQ(texto("flEhReprodutores"), QString());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("movAnimaisSelecao")).IsNull());

    // the load without GTA is left out even when asked for
    TmrSQLBoletimSanitario::AbreBoletimSanitario(q, 6, QString::number(TCargasBoletim::CargaSemGTA), {});
    EXPECT_TRUE(q.IsEmpty());
    // one movement of the load: its quantity only
    TmrSQLBoletimSanitario::AbreBoletimSanitario(q, 6, QString::number(TCargasBoletim::CargaGTA), QString::number(c.movimento20));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("quantidade")).AsInteger(), 20);
    // another phase has no movement of the load
    TmrSQLBoletimSanitario::AbreBoletimSanitario(q, 5, {}, {});
    EXPECT_TRUE(q.IsEmpty());
}

// Phase 1 or less: the sale rows of sows and boars counted, the breeders' mark.
TEST_F(BoletimSanitario, CargaDeMatrizesContaAsVendas) {
    for (int fase : {0, 1}) {
        TmrSQLBoletimSanitario::AbreBoletimSanitario(q, fase, {}, {});
        ASSERT_EQ(q.RecordCount(), 1) << fase;
        EXPECT_EQ(q.FieldByName(QStringLiteral("cdCargaAnimal")).AsInteger(), TCargasBoletim::CargaMatrizes);
        EXPECT_EQ(q.FieldByName(QStringLiteral("quantidade")).AsInteger(), 2);
        EXPECT_EQ(texto("GTA"), QStringLiteral("GTA-0803"));
        EXPECT_EQ(texto("flEhReprodutores"), QStringLiteral("X"));
        EXPECT_EQ(texto("flEhCicloCompleto"), QString());
        EXPECT_EQ(texto("flEhTerminador"), QString());
    }
}

// Who answers for the information, by the farm's choice, and the finishing farm's mark.
TEST_F(BoletimSanitario, ResponsavelPelasInformacoes) {
    const struct {
        int escolha;
        const char* nome;
        const char* marca;
    } casos[] = {{0, "DRA ANA VETERINARIA", "flEhMedHabilitado"},
                 {1, "DRA ANA VETERINARIA", "flEhMedParticular"},
                 {2, "JOAO PROPRIETARIO", "flEhProprietario"},
                 {3, "PEDRO OUTRO", "flEhMedParticular"}};
    for (const auto& k : casos) {
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flResponsavelBoletim = %1, flSPS = 'T' WHERE cdEmpresa = 1").arg(k.escolha));
        TmrSQLBoletimSanitario::AbreBoletimSanitario(q, 6, {}, {});
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(texto("nmResponsavelInformacoes"), QString::fromLatin1(k.nome)) << k.escolha;
        for (const char* marca : {"flEhMedHabilitado", "flEhMedParticular", "flEhProprietario"})
            EXPECT_EQ(texto(marca), qstrcmp(marca, k.marca) == 0 ? QStringLiteral("X") : QString()) << k.escolha << " " << marca;
        EXPECT_EQ(texto("flEhTerminador"), QStringLiteral("X"));
        EXPECT_EQ(texto("flEhCicloCompleto"), QString());
    }
}

// The medicines and the medicated feed against the loading day; the vaccines without the feed.
TEST_F(BoletimSanitario, LinhasDeCarenciaDaCarga) {
    const std::vector<TLinhaCarencia> medicamentos{
        {QStringLiteral("AMOXICILINA"), QDate(2025, 3, 10), QDate(2025, 3, 24), QStringLiteral("Não")},
        {QStringLiteral("ENROFLOXACINA"), QDate(2025, 3, 10), QDate(2025, 3, 20), QStringLiteral("Sim")},
        {QStringLiteral("TILOSINA"), QDate(2025, 3, 15), QDate(2025, 3, 18), QStringLiteral("Sim")}};
    EXPECT_EQ(carencias(QStringLiteral("M")), medicamentos);
    const std::vector<TLinhaCarencia> vacinas{{QStringLiteral("CIRCOVAC"), QDate(2025, 2, 1), QDate(2025, 2, 22), QStringLiteral("Sim")}};
    EXPECT_EQ(carencias(QStringLiteral("V")), vacinas);
    // limited to one movement of the load: the same lot, the same lines
    EXPECT_EQ(carencias(QStringLiteral("M"), QString::number(c.movimento30)), medicamentos);
    // the load without GTA shares the lot, but nothing is asked of the sow load
    TmrSQLBoletimSanitario::RetornaCarenciaVacinasCarga(q, QString::number(TCargasBoletim::CargaMatrizes), {}, QStringLiteral("M"),
                                                        c.carregamento);
    EXPECT_TRUE(q.IsEmpty());
}

// Twelve vaccines given to the load's lot: nine lines.
TEST_F(BoletimSanitario, NoMaximoNoveLinhas) {
    for (int i = 0; i < 11; ++i) {
        TCargasBoletim::produto(r, 920 + i, QStringLiteral("VACINA %1").arg(i), QStringLiteral("V"), QStringLiteral("X"), 5);
        TCargasBoletim::aplica(r, 9200 + i, 920 + i, QStringLiteral("2025-03-01"), TCargasBoletim::Lote);
    }
    EXPECT_EQ(carencias(QStringLiteral("V")).size(), 9u);
}

}  // namespace
