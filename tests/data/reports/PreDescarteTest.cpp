// Pre-culling on the herd fixture: the mark and its occurrences, the lists of marked sows and
// boars, the check. Expected rows counted by hand from the fixture and what each test writes.
#include "TesteRelatoriosBase.h"
#include "data/reports/mrSQLPreDescarte.h"

#include <gtest/gtest.h>

namespace {

using TPD = TmrSQLPreDescarte;

// Checks pre-cull marks on farm 1 with the context date set to 1 February 2025. Tests write marks
// through TPD, or straight through mrSQLFirebird for boars, and then read back the occurrences,
// the sow's flag and the lists. Reports and helpers share the one query q, and Abre, ocorrencias,
// flag and matrizes reopen it, so a row set being walked is lost once one of them is called. Read
// what is needed from a list before calling a helper.
class PreDescarte : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        ContextoGranja.dtInicializacao = marca;  // the farm context is put back by the base
    }
    // COUNT yields one row even when nothing matches, so an unmarked sow gives 0 rather than an
    // empty result.
    int ocorrencias(int matriz) {
        Abre(QStringLiteral("SELECT COUNT(*) AS n FROM emrOcorrencia WHERE cdTipoOcorrencia = 9 AND cdMatriz = %1").arg(matriz));
        return Coluna(QStringLiteral("n")).toInt();
    }
    // Trimmed so that blanks padding the column do not break the comparison with a single letter.
    QString flag(int matriz) {
        Abre(QStringLiteral("SELECT flPreDescarte FROM emrMatriz WHERE cdMatriz = %1").arg(matriz));
        return Coluna(QStringLiteral("flPreDescarte")).toString().trimmed();
    }
    // The filters are handed on in the reverse order of this helper's parameters: cycles, room,
    // then sort order. Codes come back in row order, so a comparison also tests the sorting.
    QStringList matrizes(int ordem = 0, const QString& sala = {}, const QString& ciclos = {}) {
        TPD::RetornaMatrizesPreDescarte(q, ciclos, sala, ordem, {}, {});
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << Coluna(QStringLiteral("Matriz")).toString();
        return l;
    }
    QString m(int codigo) const { return QString::number(codigo); }

    const QDate marca{2025, 2, 1};
};

TEST_F(PreDescarte, MarcarDuasVezesDuasOcorrenciasEDesmarcarRemoveTodas) {
    // Highest code before the marks are written; the new occurrences must be numbered above it.
    Abre(QStringLiteral("SELECT MAX(cdOcorrencia) AS m FROM emrOcorrencia"));
    const int maior = Coluna(QStringLiteral("m")).toInt();
    TPD::MarcaPreDescarte(q, m(r.M2));
    TPD::MarcaPreDescarte(q, m(r.M2));
    EXPECT_EQ(ocorrencias(r.M2), 2);
    EXPECT_EQ(flag(r.M2), QStringLiteral("S"));
    EXPECT_TRUE(TPD::VerificaPreDescarte(q, m(r.M2)));
    Abre(QStringLiteral("SELECT cdOcorrencia, cdEmpresa, dtOcorrencia, flAnimal, OBS FROM emrOcorrencia "
                        "WHERE cdTipoOcorrencia = 9 AND cdMatriz = %1 ORDER BY cdOcorrencia")
             .arg(r.M2));
    // Starting from the old maximum makes the loop check two things: the first mark is above the
    // existing codes, and the second is above the first.
    int anterior = maior;
    for (q.First(); !q.Eof(); q.Next()) {
        EXPECT_GT(Coluna(QStringLiteral("cdOcorrencia")).toInt(), anterior);
        anterior = Coluna(QStringLiteral("cdOcorrencia")).toInt();
        EXPECT_EQ(Coluna(QStringLiteral("cdEmpresa")).toInt(), 1);
        EXPECT_EQ(Coluna(QStringLiteral("dtOcorrencia")).toDate(), marca);
        EXPECT_EQ(Coluna(QStringLiteral("flAnimal")).toString(), QStringLiteral("M"));
        EXPECT_EQ(Coluna(QStringLiteral("OBS")).toString(), QStringLiteral("Baixa Produtividade"));
    }
    // another sow's mark stays when M2's is removed
    TPD::MarcaPreDescarte(q, m(r.M3));
    // One call has to take away both occurrences, 2 down to 0, and turn the flag from S to N.
    TPD::DesmarcaPreDescarte(q, m(r.M2));
    EXPECT_EQ(ocorrencias(r.M2), 0);
    EXPECT_EQ(flag(r.M2), QStringLiteral("N"));
    EXPECT_FALSE(TPD::VerificaPreDescarte(q, m(r.M2)));
    EXPECT_EQ(ocorrencias(r.M3), 1);
    EXPECT_TRUE(TPD::VerificaPreDescarte(q, m(r.M3)));
}

TEST_F(PreDescarte, VerificaDeCodigoQueNaoEMatriz) {
    // A well-formed number that belongs to no sow is a plain false; text that is more than a
    // number must raise an exception, in checking and in marking.
    EXPECT_FALSE(TPD::VerificaPreDescarte(q, QStringLiteral("987654")));
    EXPECT_ANY_THROW(TPD::VerificaPreDescarte(q, QStringLiteral("1 OR 1=1")));
    EXPECT_ANY_THROW(TPD::MarcaPreDescarte(q, QStringLiteral("1; DELETE FROM emrMatriz")));
}

TEST_F(PreDescarte, ListaDeMatrizesComSalaBaiaEDiasDesdeAMarca) {
    r.InsereSala(71, 1);
    // M2 has a pen and so shows as SALA 71-4, while M3 is given the room alone and shows as SALA
    // 71.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 71, nuBaia = '4' WHERE cdMatriz = %1").arg(r.M2));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 71 WHERE cdMatriz = %1").arg(r.M3));
    TPD::MarcaPreDescarte(q, m(r.M2));
    // Dates M3's mark 12 days before M2's, so that the two sort orders tested below give opposite
    // results.
    ContextoGranja.dtInicializacao = QDate(2025, 1, 20);
    TPD::MarcaPreDescarte(q, m(r.M3));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V' WHERE cdMatriz = %1").arg(r.M1));
    TPD::MarcaPreDescarte(q, m(r.M1));  // sold: no longer in the herd
    TPD::RetornaMatrizesPreDescarte(q, {}, {}, 0, {}, {});
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("Matriz")).toString(), QStringLiteral("102"));
    EXPECT_EQ(Coluna(QStringLiteral("nmSala")).toString(), QStringLiteral("SALA 71-4"));
    EXPECT_EQ(Coluna(QStringLiteral("dtPreDescarte")).toDate(), marca);
    // The list counts days up to today, not up to the context date, so the expected value is
    // computed at run time.
    EXPECT_EQ(Coluna(QStringLiteral("QtPreDescarte")).toInt(), marca.daysTo(QDate::currentDate()));
    EXPECT_EQ(Coluna(QStringLiteral("Informacoes")).toString(), QStringLiteral("Baixa Produtividade"));
    q.Next();
    EXPECT_EQ(Coluna(QStringLiteral("nmSala")).toString(), QStringLiteral("SALA 71"));
    EXPECT_EQ(matrizes(1), (QStringList{QStringLiteral("103"), QStringLiteral("102")}));
    EXPECT_EQ(matrizes(0, QStringLiteral("71")), (QStringList{QStringLiteral("102"), QStringLiteral("103")}));
    EXPECT_EQ(matrizes(0, QStringLiteral("72")), QStringList{});
}

TEST_F(PreDescarte, ListaDeReprodutores) {
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET dtNascimento = '2024-01-01' WHERE cdReprodutor = %1").arg(r.R1));
    // Written directly because MarcaPreDescarte takes neither a date nor a reason; here the reason
    // must come back as PATAS.
    mrSQLFirebird.GravaPreDescarte(q, QLatin1Char('I'), QStringLiteral("9901"), QStringLiteral("1"), QLatin1Char('R'), m(r.R1), marca,
                                   QStringLiteral("PATAS"));
    TPD::RetornaReprodutoresPreDescarte(q, {}, 0, {});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("IDReprodutor")).toString(), QStringLiteral("R01"));
    // Age is in days, counted from the birth date set above.
    EXPECT_EQ(Coluna(QStringLiteral("Idade")).toInt(), QDate(2024, 1, 1).daysTo(QDate::currentDate()));
    EXPECT_EQ(Coluna(QStringLiteral("QtPreDescarte")).toInt(), marca.daysTo(QDate::currentDate()));
    EXPECT_EQ(Coluna(QStringLiteral("Informacoes")).toString(), QStringLiteral("PATAS"));
    // The same boar drops out once the second argument, a filter, does not match him.
    TPD::RetornaReprodutoresPreDescarte(q, QStringLiteral("902"), 0, {});
    EXPECT_EQ(q.RecordCount(), 0);
}

}  // namespace
