// A gilt or boar taken from the farm's own lot into the breeding herd, as the user records it:
// the single exit row and the animal linked to it, the lot closed when its last animal
// leaves, identifications already held by an animal of the same kind refused, the age
// limits of the sow registration, and the delete that takes the animal's launches along
// unless her events still name her.
#include "LoteFormTeste.h"

#include "events/lots/TfmrCadReposicaoInternaIAE.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QLabel>

namespace {

using TForm = TfmrCadReposicaoInternaIAE;
// Several queries below spell the lot out as 20, so a change here has to be made there too.
constexpr int kLote = 20, kRaca = 901;
// The age expected by the tests comes from these dates: 30 days to the end of December, then 31,
// 28, 31, 30 and 20, which add up to 170.
const QDate kNascimento{2024, 12, 1}, kReposicao{2025, 5, 20};  // 170 days

// Starts each test with a lot holding a single animal, so one replacement is enough to empty it.
// The helpers open the form, fill the common fields and record a first gilt for the tests that
// alter or delete.
class FormReposicaoInterna : public TTesteFormLote {
protected:
    void SetUp() override {
        TTesteFormLote::SetUp();
        // Gives the farm a second identification before a form is opened, for the tests that type
        // into edId2.
        ContextoGranja.ID2 = TIdentificacaoAnimal{QStringLiteral("M"), QStringLiteral("Mossa"), {}};
        // a rearing lot with one animal left
        r.InsereLoteComDatas(kLote, QStringLiteral("L20"), QStringLiteral("5"));
        // One animal enters on 1 March, before the replacement date. Being alone in the lot, its
        // birth date is also the lot's mean.
        TMovimentoTeste m;
        m.lote = kLote;
        m.fase = 5;
        m.tipo = QStringLiteral("C");
        m.data = QDate(2025, 3, 1);
        m.quantidade = 1;
        m.nascimento = kNascimento;
        r.InsereMovimento(m);
    }
    // Key 0 serves for a new record; altering and deleting pass the key of the movement to load.
    std::unique_ptr<TForm> abre(QChar modo, int cdMovAnimais = 0) {
        return abreMovimento<TForm>("TfmrCadReposicaoInternaIAE", modo, 0, cdMovAnimais);
    }
    // Lot and date chosen as the user does: the birth date comes from the lot.
    void preenche(TForm& f) {
        // The lot goes first because leaving the date field triggers the age check, which needs
        // the birth date that comes with the lot.
        escolhe(f.seLote, kLote);
        f.daMovimentacao->SetData(kReposicao);
        sai(f.daMovimentacao);
        escolhe(f.seRaca, kRaca);
    }
    // A gilt "G1" recorded through the form; the movement's key.
    int reposicao() {
        // The form is destroyed on return, so callers open their own on the saved row. A failed
        // confirm is only recorded and does not stop the test, which is why some callers also
        // check that the sow exists.
        auto f = abre('I');
        preenche(*f);
        f->edId1->setText(QStringLiteral("G1"));
        EXPECT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
        return inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'M'"));
    }
    // Deleting first allows a second call in the same test, since the insert always uses the same
    // key. The permitted and the acceptable ranges get the same values: 180 and 300 give 180 to
    // 300 for both.
    void limiteIdade(int minimo, int maximo) {
        r.Executa(QStringLiteral("DELETE FROM emrParamValidacao WHERE nmTela = 'fmrCadMatrizIAE' AND nmCampo = 'IdadeEntradaLeitoa'"));
        r.Executa(QStringLiteral("INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, "
                                 "minAceitavel, maxAceitavel) VALUES (9470, 'fmrCadMatrizIAE', 1, 'IdadeEntradaLeitoa', %1, %2, %1, %2)")
                      .arg(minimo)
                      .arg(maximo));
    }
};

TEST_F(FormReposicaoInterna, LeitoaDoUltimoAnimalDaRecriaGravaMovimentoEMatrizEFechaOLote) {
    // Set before the form opens, so that the location panel is shown for the gilt.
    ContextoGranja.flLocalizacao = QStringLiteral("M");
    auto f = abre('I');
    EXPECT_EQ(f->qtAnimais->GetValorInteiro(), 1);
    // The quantity is fixed at one, because each record creates one identified animal.
    EXPECT_FALSE(f->qtAnimais->isEnabled());
    preenche(*f);
    EXPECT_EQ(f->daNascimento->GetData(), kNascimento) << "the lot's mean birth date";
    EXPECT_EQ(f->lbIdade->text(), QStringLiteral("(170 dias)"));
    EXPECT_EQ(f->GetSaldo(), 1);
    f->edId2->setText(QStringLiteral("X9"));
    EXPECT_FALSE(f->pnLocalizacao->isHidden()) << "a farm with sow locations places the gilt";
    captura(f.get(), QStringLiteral("reposicao_interna_matriz"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();

    // The exit from the lot is itself the row of type 'M', and its key links the movement to the
    // new sow.
    const int k = inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'M' AND cdLote = 20"));
    ASSERT_GT(k, 0);
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'M'")), 1) << "one row, no entry";
    const QString mov = QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k);
    // An exit is stored as a negative quantity, so the lot's balance goes from 1 to 0.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais ") + mov), -1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdFase ") + mov), 5);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdEntidade ") + mov), QVariant(0));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtNascimento ") + mov).toDate(), kNascimento);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtMovimentacao ") + mov).toDate(), kReposicao);

    const QString matriz = QStringLiteral("FROM emrMatriz WHERE cdMovAnimais = %1").arg(k);
    ASSERT_EQ(conta(matriz), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT Id1 ") + matriz), QStringLiteral("X9"));
    // Only the second identification was typed, yet Id1 holds it too: an empty first
    // identification is filled from the second.
    EXPECT_EQ(texto(QStringLiteral("SELECT Id2 ") + matriz), QStringLiteral("X9"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuCiclos ") + matriz), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT flEstadoReprodutivo ") + matriz), QStringLiteral("V"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao ") + matriz), QStringLiteral("A"));
    // 'R' is what the first entry reason stores, untouched here; the alteration test picks the
    // second and gets 'A'.
    EXPECT_EQ(texto(QStringLiteral("SELECT flMotivoEntrada ") + matriz), QStringLiteral("R"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdRaca ") + matriz), kRaca);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdEntidade ") + matriz), QVariant(0));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtEntrada ") + matriz).toDate(), kReposicao);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtNascimento ") + matriz).toDate(), kNascimento);
    // The lot is marked 'F' because its last animal has left.
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = 20")), QStringLiteral("F"));
    EXPECT_TRUE(f->edId2->text().isEmpty()) << "the form stays open, cleared, for the next animal";
    EXPECT_EQ(f->qtAnimais->GetValorInteiro(), 1);
}

TEST_F(FormReposicaoInterna, ReprodutorGuardaOUsoEscolhido) {
    auto f = abre('I');
    preenche(*f);
    f->raTipoAnimal->SetItemIndex(1);
    // The click handler is called directly after the index is set, so that the fields shown switch
    // from those of a gilt to those of a boar.
    f->raTipoAnimalClick();
    EXPECT_FALSE(f->rgTipoMacho->isHidden());
    EXPECT_TRUE(f->rgMotivoEntrada->isHidden());
    // The third use sets only flRufiao to 'S' and leaves the insemination and semen flags at 'N',
    // as checked below.
    f->rgTipoMacho->SetItemIndex(2);
    f->edId1->setText(QStringLiteral("R5"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'R'"));
    ASSERT_GT(k, 0);
    const QString rep = QStringLiteral("FROM emrReprodutor WHERE cdMovAnimais = %1").arg(k);
    ASSERT_EQ(conta(rep), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT Id1 ") + rep), QStringLiteral("R5"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flRufiao ") + rep), QStringLiteral("S"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flUtilizadoEmInseminacao ") + rep), QStringLiteral("N"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flEhSemen ") + rep), QStringLiteral("N"));
    // The same movement must not have created a sow as well.
    EXPECT_EQ(conta(QStringLiteral("FROM emrMatriz WHERE cdMovAnimais = %1").arg(k)), 0);
}

// One row of the identification test: an animal that already holds "M77", its situation, and the
// kind of the new animal that tries to take it.
struct CasoIdentificacao {
    const char* nome;
    char existente;     // 'M' a sow of the farm holds "M77", 'R' a boar
    QString situacao;   // hers or his
    int tipo;           // kind replaced: 0 gilt, 1 boar
    QString mensagem;   // empty: accepted
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Failures then show the case name instead of raw bytes.
void PrintTo(const CasoIdentificacao& c, std::ostream* os) { *os << c.nome; }

const QString kMatrizExiste = QStringLiteral("Já existe uma matriz registrada com a identificação \"M77\" nessa granja.");

class IdentificacaoReposicao : public FormReposicaoInterna, public ::testing::WithParamInterface<CasoIdentificacao> {};

// Checks a taken identification twice, on leaving the field and again on confirming, since a user
// may reach the confirm without the first check having held.
TEST_P(IdentificacaoReposicao, RecusaSoAIdentificacaoDoMesmoTipoAtivoOuDescartado) {
    const CasoIdentificacao c = GetParam();
    const QString tabela = c.existente == 'M' ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor");
    const QString chave = c.existente == 'M' ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor");
    const int animal = c.existente == 'M' ? r.InsereMatriz(QStringLiteral("M77"), QDate(2024, 6, 1))
                                          : r.InsereReprodutor(QStringLiteral("M77"), QDate(2024, 6, 1));
    // The animal is inserted first and then given the situation of the case. The arg call with
    // three strings fills %1 to %3 in one pass and leaves %4 for the key.
    r.Executa(QStringLiteral("UPDATE %1 SET flSituacao = '%2' WHERE %3 = %4").arg(tabela, c.situacao, chave).arg(animal));
    auto f = abre('I');
    preenche(*f);
    f->raTipoAnimal->SetItemIndex(c.tipo);
    f->raTipoAnimalClick();
    f->edId1->setText(QStringLiteral("M77"));
    mensagens.clear();
    if (c.mensagem.isEmpty()) {
        EXPECT_NO_THROW(sai(f->edId1));
        EXPECT_TRUE(mensagens.isEmpty());
        ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    } else {
        EXPECT_THROW(sai(f->edId1), EAbortSilencioso);
        EXPECT_EQ(mensagens, QStringList{c.mensagem});
        // The text is still in the field after the first refusal, so the confirm has to refuse it
        // by itself.
        EXPECT_THROW(f->Confirma(), EAbortSilencioso);
        EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo IN ('M','R')")), 0) << "the movement is rolled back";
    }
}

// An active sow and one in situation 'D' both block the identification, while 'M' frees it. A boar
// may carry the identification of a sow, since only animals of the same kind are compared. The
// names become part of the test names, so they use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, IdentificacaoReposicao,
    ::testing::Values(CasoIdentificacao{"matriz_ativa", 'M', QStringLiteral("A"), 0, kMatrizExiste},
                      CasoIdentificacao{"matriz_descartada", 'M', QStringLiteral("D"), 0, kMatrizExiste},
                      CasoIdentificacao{"matriz_morta_liberada", 'M', QStringLiteral("M"), 0, {}},
                      CasoIdentificacao{"reprodutor_com_a_de_uma_matriz", 'M', QStringLiteral("A"), 1, {}},
                      CasoIdentificacao{"reprodutor_ativo", 'R', QStringLiteral("A"), 1,
                                        QStringLiteral("Já existe um reprodutor registrado com a identificação \"M77\" nessa granja.")}),
    [](const ::testing::TestParamInfo<CasoIdentificacao>& i) { return std::string(i.param.nome); });

TEST_F(FormReposicaoInterna, SegundaIdentificacaoJaUsadaComoPrimeiraRecusada) {
    r.InsereMatriz(QStringLiteral("X9"), QDate(2024, 6, 1));
    auto f = abre('I');
    preenche(*f);
    mensagens.clear();
    // The first confirm runs with both identifications empty and must stop on the required field
    // before any duplicate is looked for.
    EXPECT_THROW(f->Confirma(), EAbortSilencioso) << "no identification at all";
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Brinco\" é obrigatório.")});
    // The value is typed as the second identification but collides with the first one of an
    // existing sow, so comparing Id2 only with Id2 would miss it.
    f->edId2->setText(QStringLiteral("X9"));
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Já existe uma matriz registrada com a identificação \"X9\" nessa granja.")});
    // Only the sow inserted at the start holds it, so the refused gilt was not saved.
    EXPECT_EQ(conta(QStringLiteral("FROM emrMatriz WHERE TRIM(Id1) = 'X9'")), 1);
}

TEST_F(FormReposicaoInterna, IdadeAbaixoDoMinimoDoCadastroDeMatrizRecusada) {
    limiteIdade(180, 300);
    // The fields are filled by hand instead of through preenche, because that helper leaves the
    // date field and would raise the refusal outside the expected check.
    auto f = abre('I');
    escolhe(f->seLote, kLote);
    escolhe(f->seRaca, kRaca);
    f->edId1->setText(QStringLiteral("G1"));
    f->daMovimentacao->SetData(kReposicao);
    const QString esperada = QStringLiteral("Você está tentando registrar a reposição interna de um animal com idade de 170 dias.\r\rA "
                                            "idade mínima permitida para a operação de \"Reposição interna\" é de 180 dias.");
    mensagens.clear();
    EXPECT_THROW(sai(f->daMovimentacao), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{esperada});
    mensagens.clear();
    // Confirming repeats the age check with the same message, so a refusal at the field cannot be
    // passed over.
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{esperada});
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'M'")), 0);

    // The limits change while the form is open, and the next check already uses them: 170 days is
    // above the new maximum of 160. It is also triggered from the birth date this time.
    limiteIdade(100, 160);
    mensagens.clear();
    EXPECT_THROW(sai(f->daNascimento), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("A idade máxima permitida"))) << mensagens.first().toStdString();
}

TEST_F(FormReposicaoInterna, ArrobaNaoEntraNaPrimeiraIdentificacao) {
    auto f = abre('I');
    f->edId1->setText(QStringLiteral("A@1"));
    // Qt's setText does not emit textEdited, so the signal is sent by hand to run the filter that
    // removes the at sign.
    emit f->edId1->textEdited(QStringLiteral("A@1"));
    EXPECT_EQ(f->edId1->text(), QStringLiteral("A1"));
}

TEST_F(FormReposicaoInterna, AlteracaoReescreveAMatrizDoMovimentoSemRecusarSuaPropriaIdentificacao) {
    const int k = reposicao();
    auto f = abre('A', k);
    // The kind is locked when altering, because the saved animal already lives in the sow table.
    EXPECT_FALSE(f->raTipoAnimal->isEnabled());
    EXPECT_EQ(f->edId1->text(), QStringLiteral("G1"));
    EXPECT_EQ(f->daNascimento->GetData(), kNascimento);
    EXPECT_EQ(f->rgMotivoEntrada->ItemIndex(), 0);
    f->rgMotivoEntrada->SetItemIndex(1);
    f->vlCompra->SetValor(350);
    // The stored "G1" belongs to this very sow, so the duplicate check must leave out the record
    // being altered.
    EXPECT_NO_THROW(sai(f->edId1)) << "her own identification";
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const QString matriz = QStringLiteral("FROM emrMatriz WHERE cdMovAnimais = %1").arg(k);
    // Still one row for the movement: the sow is rewritten, not added a second time.
    ASSERT_EQ(conta(matriz), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT Id1 ") + matriz), QStringLiteral("G1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flMotivoEntrada ") + matriz), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT vlCompra ") + matriz).toDouble(), 350.0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), -1);
}

TEST_F(FormReposicaoInterna, ExclusaoLevaVacinasGrupoMatrizEMovimento) {
    const int k = reposicao();
    const int matriz = inteiro(QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE cdMovAnimais = %1").arg(k));
    ASSERT_GT(matriz, 0);
    // Rows that refer to the sow are added directly, so that the delete has dependents to remove
    // along with her.
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancametoVacinaAnimal, cdMatriz) VALUES (9001, %1)").arg(matriz));
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFormularioMarra (IDREGISTRO, cdMarra, cdEmpresa) VALUES (9001, %1, 1)").arg(matriz));
    auto f = abre('E', k);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("FROM emrLancamentoVacinaAnimal WHERE cdMatriz = %1").arg(matriz)), 0);
    EXPECT_EQ(conta(QStringLiteral("FROM emrGrupoFormularioMarra WHERE cdMarra = %1").arg(matriz)), 0);
    EXPECT_EQ(conta(QStringLiteral("FROM emrMatriz WHERE cdMatriz = %1").arg(matriz)), 0);
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), 0);
    // With the exit row gone the balance is 1 again, and the lot returns from 'F' to the situation
    // it had at the start.
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = 20")), QStringLiteral("5")) << "the lot has its animal back";
}

TEST_F(FormReposicaoInterna, LeitoaJaCobertaNaoPodeSerExcluida) {
    const int k = reposicao();
    const int matriz = inteiro(QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE cdMovAnimais = %1").arg(k));
    ASSERT_GT(matriz, 0);
    // A service eight days after the replacement gives the sow an event of her own, which must
    // block the delete.
    r.InsereCobertura(matriz, 1, QDate(2025, 5, 28));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancametoVacinaAnimal, cdMatriz) VALUES (9001, %1)").arg(matriz));
    auto f = abre('E', k);
    // Any exception is accepted, since the point is that the delete fails and not how it is
    // reported.
    EXPECT_ANY_THROW(f->Confirma());
    EXPECT_EQ(conta(QStringLiteral("FROM emrMatriz WHERE cdMatriz = %1").arg(matriz)), 1);
    // The vaccine row is checked too, because a delete that removed the dependents before failing
    // on the sow would otherwise leave her without them.
    EXPECT_EQ(conta(QStringLiteral("FROM emrLancamentoVacinaAnimal WHERE cdMatriz = %1").arg(matriz)), 1);
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), 1);
}

}  // namespace
