// A material consumed by a phase or a lot: the consumption row of the store's ledger, the lot
// row only in the grower phases, the fixed lots of the discarded animals and the hospital, the
// lots each phase offers, and the launch the lot's dates refuse. The stock is never checked.
#include "LoteFormTeste.h"

#include "core/app/vdAplicacao.h"
#include "core/herd/Fases.h"
#include "events/lots/LancamentoMaterial.h"
#include "events/lots/TfmrLancMaterial.h"
#include "registrations/TfmrCadMaterialIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

#include <algorithm>

namespace {

using TForm = TfmrLancMaterial;
constexpr int kMaterial = 901;
constexpr int kConta = 931;

class FormMaterialLote : public TTesteFormLote {
protected:
    // The account is inserted before the material that points to it. The base SetUp runs first
    // because r is used from then on.
    void SetUp() override {
        TTesteFormLote::SetUp();
        r.Executa(QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, flOperacao) VALUES (%1, %1, 'LIMPEZA', 'S')").arg(kConta));
        // The material is marked for the phases listed except reproduction. The test of the phase
        // 1 lookup depends on that single N.
        r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, cdConta, flReproducao, flMaternidade, flPreCreche, "
                                 "flCreche, flRecria, flTerminacao, flSituacao) VALUES (%1, 'LUVA TESTE', %2, 'N', 'S', 'S', 'S', 'S', 'S', 'A')")
                      .arg(kMaterial)
                      .arg(kConta));
        // the opening row the material's registration writes; bought 3: a consumption above it is still written
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                 "flTipoLancamento, qtMaterial, vlUnitario) VALUES (GEN_ID(SEQ_EMRLANCAMENTOMATERIAL, 1), 1, %1, "
                                 "'1900-01-01', 'S', 0, 0)")
                      .arg(kMaterial));
        // The key is drawn from the sequence, which moves it on, so a row that later draws from
        // the same sequence gets a higher key.
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                 "flTipoLancamento, qtMaterial, vlUnitario) VALUES (GEN_ID(SEQ_EMRLANCAMENTOMATERIAL, 1), 1, %1, "
                                 "'2025-01-02', 'C', 3, 2)")
                      .arg(kMaterial));
    }
    // The fixed-lot cases switch the application to another company. That setting outlives the
    // fixture object, so it goes back to 1 here for the tests that follow.
    void TearDown() override {
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        TTesteFormLote::TearDown();
    }
    // A key of 0 means no row: the form gets an empty result, as an insertion needs. Another key
    // opens that one launch.
    std::unique_ptr<TForm> abre(QChar modo, int fase, int chave = 0) {
        const QString sql = chave ? QStringLiteral("SELECT * FROM emrLancamentoMaterial WHERE cdLancamentoMaterial = %1").arg(chave)
                                  : QStringLiteral("SELECT * FROM emrLancamentoMaterial WHERE 1 = 0");
        return Abre<TForm>("TfmrLancMaterial", modo, sql, fase);
    }
    // The lot number doubles as the key of the history row, so call it once per lot. An exit date
    // left out is an invalid QDate and becomes an unquoted NULL, meaning the lot is still in the
    // phase. That is why the quotes of a real exit date are added here and not in the SQL text.
    void historico(int lote, int fase, const QDate& entrada, const QDate& saida = {}) {
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                 "VALUES (%1, 1, %1, %2, '%3', %4)")
                      .arg(lote)
                      .arg(fase)
                      .arg(entrada.toString(Qt::ISODate))
                      .arg(saida.isValid() ? QLatin1Char('\'') + saida.toString(Qt::ISODate) + QLatin1Char('\'') : QStringLiteral("NULL")));
    }
    // Reads one launch by its key and joins the columns with a bar, with a database null shown as
    // the word NULL.
    QString linha(int chave, const QString& colunas) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT ") + colunas +
                       QStringLiteral(" FROM emrLancamentoMaterial WHERE cdLancamentoMaterial = %1").arg(chave);
        c.Open();
        QStringList l;
        for (int i = 0; i < c.FieldCount(); ++i) l << (c.Fields(i).IsNull() ? QStringLiteral("NULL") : c.Fields(i).AsString().trimmed());
        return l.join(QLatin1Char('|'));
    }
    // Looks at consumptions alone, because the opening row and the purchase share the table under
    // other types. Call it after a Confirma that passed: before that there is no such row to find.
    int ultimo() { return inteiro(QStringLiteral("SELECT MAX(cdLancamentoMaterial) FROM emrLancamentoMaterial WHERE flTipoLancamento = 'U'")); }
    // The lookup's after-event is called by hand, and the material's account is expected in its
    // field afterwards. No lot is chosen here; tests of the phases that show one choose it
    // themselves.
    void preenche(TForm& f, double qt) {
        escolhe(f.seMaterial, kMaterial);
        f.seMaterialvdAfterLookup();
        f.daLancamento->SetData(QDate(2025, 5, 20));
        f.qtMaterial->SetValor(qt);
    }
};

// Phase 3 serves as the measure: its form shows the lot, while the one of phase 2 hides it and is
// 25 pixels lower. The saved row has a null lot and the typed 2 as -2.
TEST_F(FormMaterialLote, MaternidadeSemLoteEmFormaMaisBaixaGravaLoteNulo) {
    auto f3 = abre('I', 3);
    auto f = abre('I', 2);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Material"));
    EXPECT_TRUE(f->seLote->isHidden());
    EXPECT_FALSE(f3->seLote->isHidden());
    // Comparing the two heights keeps the check independent of the form's total height.
    EXPECT_EQ(f3->height() - f->height(), 25);
    EXPECT_EQ(f->seMaterial->vdSearchFormCaption, QStringLiteral("Material - ") + RetornaNomeFase(2));
    preenche(*f, 2);
    EXPECT_EQ(CodigoEscolhido(f->seNomeConta, "cdConta"), QString::number(kConta));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linha(ultimo(), QStringLiteral("cdEmpresa, cdMaterial, cdFase, cdLote, dtLancamento, qtMaterial, flTipoLancamento, cdConta")),
              QStringLiteral("1|%1|2|NULL|2025-05-20|-2|U|%2").arg(kMaterial).arg(kConta));
}

// Consuming 5 with 3 in stock is written as -5. The alteration shows it as a positive 5, and
// confirming with nothing changed must store -5 again: a sign lost or turned twice on the way
// would show here.
TEST_F(FormMaterialLote, ConsumoDeCincoAlteradoSemMudarGuardaMenosCincoEConsumoAcimaDoEstoqueEGravado) {
    r.InsereLoteComDatas(40, QStringLiteral("L40"), QStringLiteral("4"));
    historico(40, 4, QDate(2025, 5, 1));
    auto f = abre('I', 4);
    preenche(*f, 5);  // the stock is 3
    escolhe(f->seLote, 40);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = ultimo();
    EXPECT_EQ(linha(k, QStringLiteral("cdLote, cdFase, qtMaterial")), QStringLiteral("40|4|-5"));
    auto a = abre('A', 4, k);
    // On alteration the lot is shown but locked, so a launch cannot be moved to another lot.
    EXPECT_FALSE(a->seLote->isEnabled());
    EXPECT_EQ(CodigoEscolhido(a->seLote, "cdLote"), QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(a->qtMaterial->GetValor(), 5);
    ASSERT_NO_THROW(a->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linha(k, QStringLiteral("cdLote, qtMaterial, cdConta")), QStringLiteral("40|-5|%1").arg(kConta));
}

// One case of a phase with a fixed lot: the company it runs in and the lot expected there.
struct TCasoLoteFixo {
    const char* nome;
    int fase;
    int empresa;
    qint64 lote;
};
class LoteFixoMaterial : public FormMaterialLote, public ::testing::WithParamInterface<TCasoLoteFixo> {};

// The user sees no lot field, yet the row must carry the company's fixed lot. For the hospital of
// company 2, for instance, the saved columns read 2|-7|9.
TEST_P(LoteFixoMaterial, GravaOLoteFixoDaGranjaSemMostrarOLote) {
    const TCasoLoteFixo c = GetParam();
    if (c.empresa != 1) {
        // The company may already be in the base, so it is inserted only when the count is zero.
        if (inteiro(QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa = %1").arg(c.empresa)) == 0) r.InsereGranja(c.empresa);
        // The fixture wrote the material's opening row for company 1 alone; another company needs
        // its own before the form is used there.
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                 "flTipoLancamento, qtMaterial, vlUnitario) VALUES (GEN_ID(SEQ_EMRLANCAMENTOMATERIAL, 1), %1, %2, "
                                 "'1900-01-01', 'S', 0, 0)")
                      .arg(c.empresa)
                      .arg(kMaterial));
        // Must come before the form opens, since the launch is expected under this company.
        vdAplicacao.SetEmpresa(QString::number(c.empresa));
    }
    // The hospital is phase 9 but its lots carry the situation H; for phase 7 the digit itself is
    // used.
    r.InsereLoteComDatas(int(c.lote), QStringLiteral("FIXO"), c.fase == 9 ? QStringLiteral("H") : QString::number(c.fase), {}, {}, {},
                         c.empresa);
    // Checked apart from the form, so a wrong number in the rule can be told from a form that
    // fails to apply it.
    EXPECT_EQ(LoteFixoFaseMaterial(c.fase, c.empresa), c.lote);
    auto f = abre('I', c.fase);
    EXPECT_TRUE(f->seLote->isHidden());
    EXPECT_TRUE(f->stLote->isHidden());
    EXPECT_EQ(f->seMaterial->vdSearchFormCaption, QStringLiteral("Material"));
    preenche(*f, 1);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linha(ultimo(), QStringLiteral("cdEmpresa, cdLote, cdFase")), QStringLiteral("%1|%2|%3").arg(c.empresa).arg(c.lote).arg(c.fase));
}

// The case name becomes the end of the test's name, so it must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fases, LoteFixoMaterial,
                         ::testing::Values(TCasoLoteFixo{"HospitalGranja2", 9, 2, -7}, TCasoLoteFixo{"DesclassificadosGranja2", 7, 2, -2002},
                                           TCasoLoteFixo{"HospitalGranja1", 9, 1, -1}),
                         [](const auto& i) { return std::string(i.param.nome); });

// Seven lots, one for each situation tried. A form of phase 4 must offer situations 4, 5, 6, H and
// F, and leave out 3, the phase before, and A.
TEST_F(FormMaterialLote, CrecheOfereceLotesDasSituacoes456HEF) {
    const struct {
        int lote;
        const char* situacao;
    } lotes[] = {{31, "3"}, {41, "4"}, {51, "5"}, {61, "6"}, {71, "H"}, {81, "F"}, {91, "A"}};
    for (const auto& l : lotes) r.InsereLoteComDatas(l.lote, QStringLiteral("L%1").arg(l.lote), QString::fromLatin1(l.situacao));
    auto f = abre('I', 4);
    TvdQuery c(&r.Conexao());
    // Runs the lookup's own SQL, which tests the list without opening the search window.
    c.SQL() = f->seLote->Config.vdSQL;
    c.Open();
    QList<int> oferecidos;
    // Lots numbered up to 30 are skipped, so others already in the base cannot disturb the
    // comparison.
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName(QStringLiteral("cdLote")).AsInteger() > 30) oferecidos << int(c.FieldByName(QStringLiteral("cdLote")).AsInteger());
    // Sorted because the order in which the query returns the lots is not what is tested.
    std::sort(oferecidos.begin(), oferecidos.end());
    EXPECT_EQ(oferecidos, (QList<int>{41, 51, 61, 71, 81}));
}

// The lot was in phase 4 from 1 to 10 May and the launch is dated 20 May by preenche, ten days
// after it left.
TEST_F(FormMaterialLote, DataDepoisDaSaidaDoLoteDaFaseRecusadaSemGravar) {
    // the lot went on to the rearing on 10/05
    r.InsereLoteComDatas(40, QStringLiteral("L40"), QStringLiteral("5"));
    historico(40, 4, QDate(2025, 5, 1), QDate(2025, 5, 10));
    auto f = abre('I', 4);
    preenche(*f, 1);
    escolhe(f->seLote, 40);
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    // Compares just the beginning of the text, up to where the name of the phase follows.
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("A data de saída do lote \"L40\" na "))) << mensagens[0].toStdString();
    // Counts consumptions in the whole table, so a row written under another lot would be noticed
    // too.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoMaterial WHERE flTipoLancamento = 'U'")), 0);
}

// Phases 0 and 1 share the reproduction field, phase 7 uses the nursery's and phase 9 the
// finishing one's. Phase 8 has no field and gives an empty name, which a caller must check before
// putting it into SQL.
TEST_F(FormMaterialLote, CampoDaFaseNoCadastroDoMaterial) {
    EXPECT_EQ(CampoFaseMaterial(0), QStringLiteral("flReproducao"));
    EXPECT_EQ(CampoFaseMaterial(1), QStringLiteral("flReproducao"));
    EXPECT_EQ(CampoFaseMaterial(2), QStringLiteral("flMaternidade"));
    EXPECT_EQ(CampoFaseMaterial(7), QStringLiteral("flCreche"));
    EXPECT_EQ(CampoFaseMaterial(9), QStringLiteral("flTerminacao"));
    EXPECT_TRUE(CampoFaseMaterial(8).isEmpty());
    // the material is not used in reproduction: the lookup of phase 1 does not list it
    auto f = abre('I', 1);
    TvdQuery c(&r.Conexao());
    c.SQL() = f->seMaterial->Config.vdSQL;
    c.Open();
    for (c.First(); !c.Eof(); c.Next()) EXPECT_NE(c.FieldByName(QStringLiteral("cdMaterial")).AsInteger(), kMaterial);
}

// A material registered from inside the launch of phase 4 must come out usable there: the box of
// that phase is ticked and locked together with its button. The other boxes start empty and stay
// free.
TEST_F(FormMaterialLote, CadastroAbertoDaPesquisaTemAFaseMarcadaEPresa) {
    auto f = abre('I', 4);
    // The registry creates the form by name as a plain QWidget. The smart pointer owns it, and cad
    // is just a typed view of the same object that must not be deleted.
    std::unique_ptr<QWidget> w(TRegistroFormularios::Cria(QStringLiteral("TfmrCadMaterialIAE"), nullptr));
    auto* cad = qobject_cast<TfmrCadMaterialIAE*>(w.get());
    ASSERT_NE(cad, nullptr);
    // Ticked beforehand so that the handler has something to clear; without it the check on the
    // empty boxes would not show that it resets them.
    cad->ckMaternidade->SetChecked(true);
    f->seMaterialvdOnAfterCreateForm(cad);
    EXPECT_EQ(cad->Operacao(), QLatin1Char('I'));
    EXPECT_TRUE(cad->ckCreche->Checked());
    EXPECT_FALSE(cad->ckCreche->isEnabled());
    EXPECT_FALSE(cad->btCreche->isEnabled());
    for (TvdCheckBox* k : {cad->ckReproducao, cad->ckMaternidade, cad->ckPreCreche, cad->ckRecria, cad->ckTerminacao}) {
        EXPECT_FALSE(k->Checked()) << k->objectName().toStdString();
        EXPECT_TRUE(k->isEnabled()) << k->objectName().toStdString();
    }
}

}  // namespace
