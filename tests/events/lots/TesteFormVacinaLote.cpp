// Vaccines and medicines given to a lot: the use row of the pharmacy's ledger, the lots each
// phase offers, the hospital's fixed lot, and the launch the lot's dates refuse.
#include "LoteFormTeste.h"

#include "events/lots/TfmrLancVacina.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

namespace {

using TForm = TfmrLancVacina;
// The last test counts use rows by this code, so rows of other vaccines cannot affect its result.
constexpr int kVacina = 901;

// Each test adds the lots it needs; the fixture itself provides the vaccine, and the helpers read
// the saved row back as text.
class FormVacinaLote : public TTesteFormLote {
protected:
    void SetUp() override {
        TTesteFormLote::SetUp();
        // The unit is stored in the singular, 'dose', while the form is expected to show 'doses'.
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, unidadeConsumo, flReproducao, flMaternidade, "
                                 "flPreCreche, flCreche, flRecria, flTerminacao, flSituacao) VALUES "
                                 "(%1, 'CIRCOVIRUS TESTE', 'V', 'dose', 'N', 'N', 'S', 'S', 'S', 'S', 'A')")
                      .arg(kVacina));
    }
    // With no key the query's condition is false for every row, so the form gets the table's
    // columns and an empty result, ready for an inclusion. With a key it gets that one stored row.
    std::unique_ptr<TForm> abre(QChar modo, int fase, int chave = 0) {
        const QString sql = chave ? QStringLiteral("SELECT * FROM emrLancamentoVacina WHERE cdLancamentoVacina = %1").arg(chave)
                                  : QStringLiteral("SELECT * FROM emrLancamentoVacina WHERE 1 = 0");
        return Abre<TForm>("TfmrLancVacina", modo, sql, fase);
    }
    // The lot code also serves as the key of the history row, so a lot can have one entry here and
    // no second phase. The entry date is what the refusal test is measured against.
    void historico(int lote, int fase, const QDate& entrada) {
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) "
                                 "VALUES (%1, 1, %1, %2, '%3')")
                      .arg(lote)
                      .arg(fase)
                      .arg(entrada.toString(Qt::ISODate)));
    }
    // Joins the columns in the order asked, with NULL written out so that a null differs from an
    // empty text. The key has to be that of an existing row; the tests take it from ultimo.
    QString linha(int chave, const QString& colunas) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM emrLancamentoVacina WHERE cdLancamentoVacina = %1").arg(chave);
        c.Open();
        QStringList l;
        for (int i = 0; i < c.FieldCount(); ++i) l << (c.Fields(i).IsNull() ? QStringLiteral("NULL") : c.Fields(i).AsString().trimmed());
        return l.join(QLatin1Char('|'));
    }
    // Relies on new rows getting higher codes than the earlier ones.
    int ultimo() { return inteiro(QStringLiteral("SELECT MAX(cdLancamentoVacina) FROM emrLancamentoVacina")); }
};

TEST_F(FormVacinaLote, DosesNumLoteDaCrecheGravamUmUsoNegativo) {
    r.InsereLoteComDatas(40, QStringLiteral("L40"), QStringLiteral("4"));
    historico(40, 4, QDate(2025, 5, 1));
    auto f = abre('I', 4);
    escolhe(f->seVacina, kVacina);
    EXPECT_EQ(f->lbUnidade->text(), QStringLiteral("doses"));
    escolhe(f->seLote, 40);
    f->daLancamento->SetData(QDate(2025, 5, 20));
    // The user types a positive amount and the ledger stores it as a use, -2.5.
    f->qtVacina->SetValor(2.5);
    f->edLoteVacina->setText(QStringLiteral("AB-12"));
    f->daValidadeVacina->SetData(QDate(2026, 1, 31));
    captura(f.get(), QStringLiteral("vacina_lote"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = ultimo();
    // The manufacture date was never filled and must be stored as NULL, not as some default date.
    EXPECT_EQ(linha(k, QStringLiteral("cdVacina, cdLote, cdFase, qtVacina, flTipoAnimal, flTipoLancamento, loteVacina, "
                                      "dtValidadeVacina, dtFabricacaoVacina")),
              QStringLiteral("%1|40|4|-2.5|L|U|AB-12|2026-01-31|NULL").arg(kVacina));
    // the alteration that leaves the quantity alone keeps it
    auto a = abre('A', 4, k);
    // The lot is locked once the row is stored.
    EXPECT_FALSE(a->seLote->isEnabled());
    // The stored -2.5 comes back to the screen as 2.5, and saving has to turn the sign again. A
    // sign lost on either way would make this use look like an entry after a simple change of
    // batch.
    EXPECT_DOUBLE_EQ(a->qtVacina->GetValor(), 2.5);
    a->edLoteVacina->setText(QStringLiteral("AB-13"));
    ASSERT_NO_THROW(a->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linha(k, QStringLiteral("qtVacina, loteVacina")), QStringLiteral("-2.5|AB-13"));
}

TEST_F(FormVacinaLote, CrecheOfereceLotesDaFaseEDasSeguintesNaoDaAnterior) {
    // One lot for each situation, before, at and after phase 4, plus 'A'. The codes are all above
    // 30, which is how the loop below recognises them.
    const struct {
        int lote;
        const char* situacao;
    } lotes[] = {{31, "3"}, {41, "4"}, {51, "5"}, {61, "6"}, {71, "H"}, {81, "F"}, {91, "A"}};
    for (const auto& l : lotes) r.InsereLoteComDatas(l.lote, QStringLiteral("L%1").arg(l.lote), QString::fromLatin1(l.situacao));
    auto f = abre('I', 4);
    TvdQuery c(&r.Conexao());
    // Runs the lookup's own query instead of typing into it, so the whole list on offer can be
    // compared.
    c.SQL() = f->seLote->Config.vdSQL;
    c.Open();
    QList<int> oferecidos;
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName(QStringLiteral("cdLote")).AsInteger() > 30) oferecidos << int(c.FieldByName(QStringLiteral("cdLote")).AsInteger());
    // Sorted because the order of the lookup is not what is being checked. Of the seven lots, 31
    // (situation 3) and 91 (situation A) must be absent.
    std::sort(oferecidos.begin(), oferecidos.end());
    EXPECT_EQ(oferecidos, (QList<int>{41, 51, 61, 71, 81}));
    // Compared as text, so the order of the list counts too. Phase 3 takes in its own situation
    // and the later ones, while phase 7 offers itself alone.
    EXPECT_EQ(TForm::SituacoesLote(3), QStringLiteral("3,4,5,6,H,F"));
    EXPECT_EQ(TForm::SituacoesLote(7), QStringLiteral("7"));
}

TEST_F(FormVacinaLote, HospitalEscondeOLoteEUsaODoHospital) {
    // The hospital form expects a lot with code -1 to exist, and the test never picks a lot
    // itself.
    r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL"), QStringLiteral("H"));
    auto f = abre('I', 9);
    EXPECT_TRUE(f->seLote->isHidden());
    EXPECT_TRUE(f->stLote->isHidden());
    EXPECT_EQ(CodigoEscolhido(f->seLote, "cdLote"), QStringLiteral("-1"));
    escolhe(f->seVacina, kVacina);
    f->daLancamento->SetData(QDate(2025, 5, 20));
    f->qtVacina->SetValor(1);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // The lot saved is the one the form set while its field was hidden, under phase 9.
    EXPECT_EQ(linha(ultimo(), QStringLiteral("cdLote, cdFase")), QStringLiteral("-1|9"));
}

TEST_F(FormVacinaLote, LancamentoAntesDaEntradaDoLoteNaFaseRecusado) {
    r.InsereLoteComDatas(40, QStringLiteral("L40"), QStringLiteral("4"));
    historico(40, 4, QDate(2025, 5, 1));
    auto f = abre('I', 4);
    escolhe(f->seVacina, kVacina);
    escolhe(f->seLote, 40);
    // One day before the entry of 1 May, the nearest date that must be refused.
    f->daLancamento->SetData(QDate(2025, 4, 30));
    f->qtVacina->SetValor(1);
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    // Just the start of the message is compared; the entry date and the rest of the text come
    // after it.
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("A data de entrada do lote \"L40\" na CRECHE foi "))) << mensagens[0].toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacina WHERE cdVacina = %1").arg(kVacina)), 0);
}

}  // namespace
