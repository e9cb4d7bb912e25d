// The boar and semen registration opened from the herd management screen's boar list: the
// semen row whatever was typed for a male, the retirement and return of a semen under the
// same identification, the entry date against services and an internal replacement, and
// the exclusion with what refers to the boar.
#include "events/sows/ManejoFormularioTeste.h"
#include "events/sows/TfmrCadReprodutorIAE.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QDir>
#include <QLabel>

namespace {

// Fixed "today" for the whole fixture: a semen entered without a date gets 2025-06-01 as its
// entry, and one retired without services gets it as its exit.
const QDate kHoje(2025, 6, 1);

// Each test opens the list with manejo, lets usa press a button and hand the opened form to a
// lambda, then reads emrReprodutor back through chave and linha. What the form shows is checked
// inside the lambda, and what was stored after it. A refused save is expected to leave Confirma as
// EAbortSilencioso, with its text collected in mensagens.
class FormReprodutor : public TTesteManejoFormulario {
protected:
    // The clock is replaced before the test body opens a form, because dates the form fills in by
    // itself are compared with kHoje.
    void SetUp() override {
        TTesteManejoFormulario::SetUp();
        DefineHojePrograma([] { return kHoje; });
    }
    // Undoes SetUp in reverse order. Without the nullptr the fixed date would stay set for tests
    // that run afterwards in the same program.
    void TearDown() override {
        DefineHojePrograma(nullptr);
        TTesteManejoFormulario::TearDown();
    }
    // MAX yields one row even when nothing matches: its NULL becomes 0, so callers test for 0 (not
    // saved) or for a value above 0. With several matches the highest code wins. The id goes
    // straight into the quotes, so it must not hold an apostrophe.
    int chave(const QString& id) {
        return valor(QStringLiteral("SELECT MAX(cdReprodutor) FROM emrReprodutor WHERE Id1 = '%1'").arg(id)).toInt();
    }
    // Joins the columns with "|" in the order asked for, so that one string comparison covers
    // several fields, as in "S10@1|D|" plus a date.
    QString linha(int k, const QString& colunas) {
        // The query is shared with the test bodies, so the previous result is closed before its
        // SQL is replaced.
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM emrReprodutor WHERE cdReprodutor = %1").arg(k)};
        q.Open();
        QStringList r;
        // NULL is written out as a word because an empty string would otherwise look the same;
        // trimming drops the padding of fixed-width columns.
        for (int i = 0; i < q.FieldCount(); ++i)
            r << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).Value().toString().trimmed());
        return r.join(QLatin1Char('|'));
    }
    // Index 1 is semen. The click handler is called by hand after the index is set, so that it
    // reads the new choice and rearranges the fields.
    static void tipo(TfmrCadReprodutorIAE& f, int i) {
        f.raTipo->SetItemIndex(i);
        f.raTipoClick();
    }
    // A new semen, typed through the form opened by Incluir.
    void novoSemen(const QString& id) {
        // An ASSERT that fails here leaves this helper but not the calling test, which is why
        // callers check the result of chave before going on.
        auto h = manejo(0, 2);
        ASSERT_TRUE(usa<TfmrCadReprodutorIAE>(h->spIncluir, [&](TfmrCadReprodutorIAE& f) {
            tipo(f, 1);
            f.edId1->setText(id);
            // Setting the text from code does not move the focus, so the field's exit check, the
            // one that refuses a taken identification, is run explicitly.
            f.edId1->OnExit(f.edId1);
            f.seRaca->PesquisaCodigo(QStringLiteral("901"));
            f.Confirma();
        })) << mensagens.join(QLatin1Char('|')).toStdString();
    }
    // Opens the row with Alterar (or Excluir) and hands the form over.
    bool altera(int k, const std::function<void(TfmrCadReprodutorIAE&)>& passo, bool excluir = false) {
        // Returns false if the row is not in the grid, otherwise what usa returns. Callers assert
        // on it, because the checks inside passo would be silently skipped if the form did not
        // open.
        auto h = manejo(0, 2);
        // The form works on the row the grid stands on, so positioning has to come before the
        // button.
        if (!posiciona(*h, h->gridReprodutor, QStringLiteral("cdReprodutor"), k)) return false;
        return usa<TfmrCadReprodutorIAE>(excluir ? h->spExcluir : h->spEditar, passo);
    }
    // Saves a picture of the form in the temporary folder if MIREL_CAPTURA has a value; unset or
    // empty, it does nothing. A later run overwrites the same file.
    void captura(QWidget& f, const char* nome) {
        if (qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) return;
        f.grab().save(QDir::temp().filePath(QString::fromLatin1(nome)));
    }
};

// Fills the form as a male first and then turns it into a semen, so that values typed into fields
// now hidden are still there when it is confirmed and must be kept out of the row.
TEST_F(FormReprodutor, SemenGravaSoOQueUmSemenTem) {
    auto h = manejo(0, 2);
    ASSERT_EQ(h->FormCadastroAtual(), QStringLiteral("fmrCadReprodutorIAE"));
    const bool aberto = usa<TfmrCadReprodutorIAE>(h->spIncluir, [&](TfmrCadReprodutorIAE& f) {
        // isHidden looks at the widget's own state, whereas isVisible would also depend on its
        // parents being shown. The form opens as a male.
        EXPECT_FALSE(f.pnTipoMacho->isHidden());
        EXPECT_TRUE(f.pnSemenDesativado->isHidden());
        f.edId1->setText(QStringLiteral("M77"));
        f.daNascimento->SetData(QDate(2024, 10, 1));
        f.PesoEntrada->SetValor(180);
        f.vlCompra->SetValor(2500);
        // Index 2 would set flRufiao on a male; the row below must still have N there.
        f.rgTipoMacho->SetItemIndex(2);
        f.seRaca->PesquisaCodigo(QStringLiteral("901"));
        captura(f, "reprodutor_macho.png");
        tipo(f, 1);
        EXPECT_TRUE(f.pnTipoMacho->isHidden());
        EXPECT_TRUE(f.PesoEntrada->isHidden());
        EXPECT_TRUE(f.daNascimento->isHidden());
        EXPECT_TRUE(f.pnSemenDesativado->isHidden());  // nothing to retire before it exists
        f.edId1->setText(QStringLiteral("S10"));
        captura(f, "reprodutor_semen.png");
        f.Confirma();
        // After a save the form stays open and is emptied for the next entry, except for the
        // breed.
        EXPECT_TRUE(f.edId1->text().isEmpty());
        EXPECT_FALSE(f.seRaca->text().isEmpty());  // kept for the next batch
    });
    ASSERT_TRUE(aberto) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = chave(QStringLiteral("S10"));
    ASSERT_GT(k, 0) << mensagens.join(QLatin1Char('|')).toStdString();
    // Semen, insemination, natural service, ruffian, situation: a semen is stored for insemination
    // whatever male type was chosen before.
    EXPECT_EQ(linha(k, QStringLiteral("flEhSemen, flUtilizadoEmInseminacao, flUtilizadoEmMontaNatural, flRufiao, flSituacao")),
              QStringLiteral("S|S|N|N|A"));
    // The weight 180, the value 2500 and the birth date typed as a male are all dropped and stored
    // as NULL, not as 0.
    EXPECT_EQ(linha(k, QStringLiteral("PesoEntrada, vlCompra, dtNascimento, cdNota, Id2, dtSaida")),
              QStringLiteral("NULL|NULL|NULL|NULL|NULL|NULL"));
    // No entry date was typed, so the pinned today is stored.
    EXPECT_EQ(linha(k, QStringLiteral("cdRaca, dtEntrada")), QStringLiteral("901|2025-06-01"));
}

TEST_F(FormReprodutor, MachoGravaOTipoEscolhido) {
    struct Caso {
        const char* id;
        int tipo;
        const char* flags;
    };
    // Flags in the order of the query below. The first N says it is not a semen; after it exactly
    // one S moves with the index: 0 insemination, 1 natural service, 2 ruffian.
    for (const Caso& c : {Caso{"IA1", 0, "N|S|N|N"}, Caso{"MN1", 1, "N|N|S|N"}, Caso{"RU1", 2, "N|N|N|S"}}) {
        auto h = manejo(0, 2);
        ASSERT_TRUE(usa<TfmrCadReprodutorIAE>(h->spIncluir, [&](TfmrCadReprodutorIAE& f) {
            f.edId1->setText(QString::fromLatin1(c.id));
            f.PesoEntrada->SetValor(150.5);
            f.rgTipoMacho->SetItemIndex(c.tipo);
            f.seRaca->PesquisaCodigo(QStringLiteral("901"));
            f.Confirma();
        }));
        // The row is found by its identification, so a save that failed gives key 0 and the
        // comparison fails with the case and the messages printed.
        EXPECT_EQ(linha(chave(QString::fromLatin1(c.id)),
                        QStringLiteral("flEhSemen, flUtilizadoEmInseminacao, flUtilizadoEmMontaNatural, flRufiao")),
                  QString::fromLatin1(c.flags))
            << c.id << " " << mensagens.join(QLatin1Char('|')).toStdString();
    }
}

// The purchase value counts against the note's total: "Não" leaves the boar unsaved.
TEST_F(FormReprodutor, ValorAcimaDoTotalDaNotaPergunta) {
    // The note is worth 1000 and the boar will be typed at 1500, which is more than the total by
    // itself.
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) "
                             "VALUES (74, 1, 'N-74', '2025-05-20', 1000, 'S')"));
    auto h = manejo(0, 2);
    ASSERT_TRUE(usa<TfmrCadReprodutorIAE>(h->spIncluir, [&](TfmrCadReprodutorIAE& f) {
        // Replaces the way messages are answered for the rest of the test: the text is recorded
        // and "Não" is returned.
        DefineRespostaMensagens([&](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return 7;  // "Não"
        });
        f.edId1->setText(QStringLiteral("NT1"));
        f.PesoEntrada->SetValor(150);
        f.seRaca->PesquisaCodigo(QStringLiteral("901"));
        // The note must really be found, otherwise there would be no total to exceed and no
        // question.
        ASSERT_EQ(f.seNota->PesquisaCodigo(QStringLiteral("74")), 0);
        f.vlCompra->SetValor(1500);
        // Earlier messages are dropped so that the count of one below covers the confirm alone.
        mensagens.clear();
        // Calls the button's handler, where the other tests call Confirma and expect its
        // exception: here the refusal must end inside the handler.
        f.btConfirmarClick();
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens[0].contains(QStringLiteral("\"N-74\" supera o valor total"))) << mensagens[0].toStdString();
        // The identification is still in the field, unlike after a save, which empties it; the
        // user can correct the value and try again.
        EXPECT_EQ(f.edId1->text(), QStringLiteral("NT1"));
    }));
    EXPECT_EQ(chave(QStringLiteral("NT1")), 0);
}

TEST_F(FormReprodutor, IdentificacaoDeOutroReprodutorAtivoRecusada) {
    auto h = manejo(0, 2);
    ASSERT_TRUE(usa<TfmrCadReprodutorIAE>(h->spIncluir, [&](TfmrCadReprodutorIAE& f) {
        // Lower case and a trailing space must still match the registered boar. The message quotes
        // the text trimmed but with the case as typed.
        f.edId1->setText(QStringLiteral("r01 "));
        EXPECT_THROW(f.edId1->OnExit(f.edId1), EAbortSilencioso);
        // Emptied before the form closes; the single message expected below comes from the exit
        // check above.
        f.edId1->clear();
    }));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], QStringLiteral("Já existe um reprodutor registrado com a identificação \"r01\" nessa granja."));
}

// S10 retired takes S10@1 and the date of its last service; a new S10 retired without services
// takes S10@2 and today; returning one strips the suffix unless an active S10 exists.
TEST_F(FormReprodutor, SemenDesativadoEReativado) {
    novoSemen(QStringLiteral("S10"));
    const int s1 = chave(QStringLiteral("S10"));
    ASSERT_GT(s1, 0);
    // Hands the two most recent services to the new semen, which has none of its own, so that its
    // exit date has something to come from.
    r.Executa(QStringLiteral("UPDATE emrMonta SET cdReprodutor = %1 WHERE cdMonta IN (SELECT FIRST 2 cdMonta FROM emrMonta ORDER BY dtMonta DESC)")
                  .arg(s1));
    // The expected exit date is read from the database, so the test does not depend on the dates
    // in the base data.
    const QDate ultima = valor(QStringLiteral("SELECT MAX(dtMonta) FROM emrMonta WHERE cdReprodutor = %1").arg(s1)).toDate();
    ASSERT_TRUE(ultima.isValid());
    // Shared by both retirements. The box is visible here because the semen already exists, while
    // on inclusion it is hidden.
    const auto desativa = [&](int k) {
        return altera(k, [&](TfmrCadReprodutorIAE& f) {
            EXPECT_FALSE(f.pnSemenDesativado->isHidden());
            EXPECT_TRUE(f.pnTipoMacho->isHidden());
            f.ckNaoUtilizado->SetChecked(true);
            f.Confirma();
        });
    };
    ASSERT_TRUE(desativa(s1));
    EXPECT_EQ(linha(s1, QStringLiteral("Id1, flSituacao, dtSaida")), QStringLiteral("S10@1|D|") + ultima.toString(Qt::ISODate));

    novoSemen(QStringLiteral("S10"));
    const int s2 = chave(QStringLiteral("S10"));
    // The first row is now S10@1, so chave finds the new one, whose code must be higher.
    ASSERT_GT(s2, s1) << mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(desativa(s2));
    // The suffix is 2 because S10@1 is taken, and without services the exit is the pinned today.
    EXPECT_EQ(linha(s2, QStringLiteral("Id1, flSituacao, dtSaida")), QStringLiteral("S10@2|D|2025-06-01"));

    // no active S10: the second one comes back as S10
    ASSERT_TRUE(altera(s2, [&](TfmrCadReprodutorIAE& f) {
        EXPECT_TRUE(f.ckNaoUtilizado->Checked());
        f.ckNaoUtilizado->SetChecked(false);
        f.Confirma();
    }));
    // Coming back clears the exit date as well as the suffix and the situation.
    EXPECT_EQ(linha(s2, QStringLiteral("Id1, flSituacao, dtSaida")), QStringLiteral("S10|A|NULL"));

    // now S10 is taken: the first one may not come back
    mensagens.clear();
    ASSERT_TRUE(altera(s1, [&](TfmrCadReprodutorIAE& f) {
        // The refusal comes when the box is unchecked, before any save, and the box returns to
        // checked, so the form still agrees with the row.
        EXPECT_THROW(f.ckNaoUtilizado->SetChecked(false), EAbortSilencioso);
        EXPECT_TRUE(f.ckNaoUtilizado->Checked());
        f.Confirma();  // still retired
    }));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens[0], QStringLiteral("Já existe um reprodutor registrado com a identificação \"S10\" nessa granja."));
    EXPECT_EQ(linha(s1, QStringLiteral("Id1, flSituacao")), QStringLiteral("S10@1|D"));
}

TEST_F(FormReprodutor, EntradaNaoPassaDaPrimeiraMonta) {
    // R01's first service is on 20/02/2024
    const bool aberto = altera(r.R1, [&](TfmrCadReprodutorIAE& f) {
        f.PesoEntrada->SetValor(200);
        // Ten days after the first service of 20 February, so the entry would come later than a
        // use of the boar.
        f.daEntrada->SetData(QDate(2024, 3, 1));
        EXPECT_THROW(f.Confirma(), EAbortSilencioso);
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0], QStringLiteral("Operação não permitida. Este Reprodutor já foi utilizado em Monta(s) com data "
                                               "anterior a data de entrada que você está informando."));
        // The same form accepts an earlier date right after the refusal, without being reopened.
        f.daEntrada->SetData(QDate(2023, 12, 1));
        f.Confirma();
    });
    ASSERT_TRUE(aberto);
    EXPECT_EQ(linha(r.R1, QStringLiteral("dtEntrada")), QStringLiteral("2023-12-01"));
}

// A male that came from lot 1 keeps the lot, phase and room of his movement, whose date
// follows his entry date.
TEST_F(FormReprodutor, ReposicaoInternaAcompanhaAEntrada) {
    // Room 50 belongs to phase 5, matching the movement below.
    r.InsereSala(50, 5);
    TMovimentoTeste entrada;
    entrada.lote = r.Lote1;
    entrada.fase = 5;
    entrada.tipo = QStringLiteral("C");
    entrada.data = QDate(2025, 1, 10);
    entrada.quantidade = 10;
    entrada.sala = 50;
    grava(entrada);
    // Copies lot, phase and room from the entry of ten animals; type, date and quantity are
    // changed to take one animal out on 1 February.
    TMovimentoTeste reposicao = entrada;
    reposicao.tipo = QStringLiteral("R");
    reposicao.data = QDate(2025, 2, 1);
    reposicao.quantidade = -1;
    const int mov = grava(reposicao);
    const int k = r.InsereReprodutor(QStringLiteral("RI1"), QDate(2025, 2, 1));
    // Ties the boar to the movement. Entity 0 together with a movement code is what the form is
    // expected to treat as an internal replacement.
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET cdEntidade = 0, cdMovAnimais = %1, PesoEntrada = 110, flEhSemen = 'N' WHERE cdReprodutor = %2")
                  .arg(mov)
                  .arg(k));
    ASSERT_TRUE(altera(k, [&](TfmrCadReprodutorIAE& f) {
        // His origin is the lot, so the supplier cannot be changed and no purchase note is
        // offered.
        EXPECT_FALSE(f.seEntidade->isEnabled());
        EXPECT_TRUE(f.seNota->isHidden());
        // after the movement is refused: he cannot have entered before he left the lot
        f.daEntrada->SetData(QDate(2025, 2, 5));
        EXPECT_THROW(f.Confirma(), EAbortSilencioso);
        // Between the lot's entry on 10 January and the original movement on 1 February, so it is
        // accepted and the movement moves back with it.
        f.daEntrada->SetData(QDate(2025, 1, 28));
        f.Confirma();
    })) << mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("provém de uma Reposição Interna"))) << mensagens[0].toStdString();
    // The link and entity 0 survive the save; of these three only the date changes.
    EXPECT_EQ(linha(k, QStringLiteral("cdEntidade, cdMovAnimais, dtEntrada")), QStringLiteral("0|%1|2025-01-28").arg(mov));
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT cdLote, cdFase, cdSalaLote, flTipo, dtMovimentacao, qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(mov)};
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.Fields(0).AsInteger(), r.Lote1);
    EXPECT_EQ(q.Fields(1).AsInteger(), 5);
    EXPECT_EQ(q.Fields(2).AsInteger(), 50);
    EXPECT_EQ(q.Fields(3).AsString().trimmed(), QStringLiteral("R"));
    EXPECT_EQ(q.Fields(4).AsDate().toString(Qt::ISODate), QStringLiteral("2025-01-28"));
    // The sign is ignored: what matters is that the movement still stands for one animal.
    EXPECT_EQ(std::abs(q.Fields(5).AsInteger()), 1);
}

// The boar's vaccinations and the saved filters naming him go first, then the boar.
TEST_F(FormReprodutor, ExclusaoLevaVacinacoesEFiltros) {
    const int k = r.InsereReprodutor(QStringLiteral("X1"), QDate(2025, 1, 1));
    // Made a male, not a semen, before the exclusion is tried.
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N' WHERE cdReprodutor = %1").arg(k));
    // A vaccination is a header row and a row per animal; the boar is named in the second, which
    // would still refer to him after the delete.
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, flTipoAnimal, flTipoLancamento) VALUES (9001, 1, 'R', 'U')"));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancametoVacinaAnimal, cdLancamentoVacina, cdReprodutor, qtVacina) VALUES (9001, 9001, %1, 2)")
                  .arg(k));
    r.Executa(QStringLiteral("INSERT INTO emrFiltro (cdFiltro, cdEmpresa, cdUsuario, cdReprodutor) VALUES (9001, 1, 0, %1)").arg(k));
    // The last argument presses Excluir instead of Alterar, and Confirma then carries out the
    // exclusion.
    ASSERT_TRUE(altera(k, [&](TfmrCadReprodutorIAE& f) { f.Confirma(); }, true)) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrReprodutor WHERE cdReprodutor = %1").arg(k)).toInt(), 0)
        << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacinaAnimal WHERE cdReprodutor = %1").arg(k)).toInt(), 0);
    // The filter row itself stays; only its reference to the boar is emptied.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrFiltro WHERE cdFiltro = 9001 AND cdReprodutor IS NULL")).toInt(), 1);
}

}  // namespace
