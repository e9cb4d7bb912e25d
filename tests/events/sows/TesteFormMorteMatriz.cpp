// The death of a female or a boar, entered, altered and deleted from the herd management
// screen: the identification freed with "@n", the exit date, the covering of a gestating
// female, the usable carcass sold, the date checks and the refused animals.
#include "ManejoOcorrencias.h"

#include "events/sows/TfmrCadMorteMatrizReprodutorIAE.h"
#include "registrations/TfmrCadCausaIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"

namespace {

using TForm = TfmrCadMorteMatrizReprodutorIAE;
// Works the form for dead females and boars through the hub, at the phase and item fixed here, and
// reads back the animal, its occurrence and its financial entry. NoManejo opens the form in mode
// 'I', 'A' or 'E' and runs the given steps on it. registra packs the usual insertion, and
// alterations and deletions then open the occurrence it left. Death changes several tables at
// once, so the tests also check that undoing it gives back the identification, situation and exit
// date, and that a refusal changes nothing. Kind 0 is a female and 1 a boar throughout.
constexpr int kFase = 0, kItem = 6;
// Kept as text because it is typed into the lookup and later compared with a column read as text.
const QString kCausa = QStringLiteral("5");

// The typing helpers return false when the form refuses the entry, so steps can stop there without
// handling exceptions.
class FormMorte : public TManejoOcorrencias {
protected:
    void SetUp() override {
        TManejoOcorrencias::SetUp();
        // The buyer of a usable carcass. It has to exist before registra types 77 into the entity
        // lookup.
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, nmFantasia, flTipoPessoa, flSituacao) "
                                 "VALUES (77, 'FRIGORIFICO SUL', 'FRIGORIFICO SUL', '2', 'A')"));
    }
    // One death entered as the user does; false when the form refused it.
    bool registra(int tipo, const QString& id, const QDate& data, bool aproveitavel = false, double valor = 0) {
        // Stays false on each early return below, so a refused animal, date or cause looks to the
        // caller the same as a refused confirmation.
        bool gravou = false;
        EXPECT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) {
            // The kind goes first because the animal is looked up according to it. The click
            // handler is called by hand to apply the choice.
            f.raTipo->SetItemIndex(tipo);
            f.raTipoClick();
            // This returns from the lambda only; registra still goes on to return gravou.
            if (!digita(f.seAnimal, id)) return;
            if (!dataSai(f.daOcorrencia, data)) return;
            if (!digita(f.seCausa, kCausa)) return;
            if (aproveitavel) {
                f.cbAproveitavel->SetChecked(true);
                f.cbAproveitavelClick();
                digita(f.seEntidade, QStringLiteral("77"));
                // Within this method valor is the amount passed in and hides the fixture's query
                // method of the same name.
                f.Valor->SetValor(valor);
            }
            gravou = confirma(f);
        }));
        return gravou;
    }
    int financeiro(int ocorrencia, int conta) {
        // Counts instead of just looking for a row, so a second entry for the same death would be
        // noticed as well.
        return valor(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdOrigemMovimento = %1 AND cdConta = %2")
                         .arg(ocorrencia)
                         .arg(conta))
            .toInt();
    }
};

// Two females use the same identification in turn. The first death turns A01 into A01@1, which
// frees A01 for the second animal; her death takes the next number, A01@2. Deleting that second
// death gives A01 back to her and must leave the first at A01@1.
TEST_F(FormMorte, MorteLiberaAIdentificacaoEExclusaoARestaura) {
    const int a = r.InsereMatriz(QStringLiteral("A01"), QDate(2025, 1, 10));
    ASSERT_TRUE(registra(0, QStringLiteral("A01"), QDate(2025, 3, 1)));
    EXPECT_EQ(matriz("ID1", a), QStringLiteral("A01@1"));
    EXPECT_EQ(matriz("flSituacao", a), QStringLiteral("M"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtSaida FROM emrMatriz WHERE cdMatriz = %1").arg(a)).toDate(), QDate(2025, 3, 1));
    const int primeira = ultimaOcorrencia(1, a);
    EXPECT_EQ(ocorrencia("cdCausa", primeira), kCausa);
    EXPECT_EQ(ocorrencia("flAnimal", primeira), QStringLiteral("M"));

    // Only possible at this point: the first death has already freed the identification.
    const int b = r.InsereMatriz(QStringLiteral("A01"), QDate(2025, 3, 5));
    ASSERT_TRUE(registra(0, QStringLiteral("A01"), QDate(2025, 4, 2)));
    EXPECT_EQ(matriz("ID1", b), QStringLiteral("A01@2"));
    const int segunda = ultimaOcorrencia(1, b);

    // The record to delete is given by its occurrence key, so the animal and the kind must be
    // locked; changing them would undo the death of another animal.
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'E', segunda, [&](TForm& f) {
        EXPECT_FALSE(f.seAnimal->isEnabled());
        EXPECT_FALSE(f.raTipo->isEnabled());
        EXPECT_TRUE(confirma(f));
    }));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(segunda)).toInt(), 0);
    EXPECT_EQ(matriz("ID1", b), QStringLiteral("A01"));
    EXPECT_EQ(matriz("flSituacao", b), QStringLiteral("A"));
    // An exit date cleared to NULL reads as empty text.
    EXPECT_EQ(matriz("dtSaida", b), QString());
    EXPECT_EQ(matriz("ID1", a), QStringLiteral("A01@1"));
}

// A culled animal that dies keeps the exit date of its cull, also when the death is undone.
TEST_F(FormMorte, DescartadaMantemASaidaDoDescarte) {
    const int a = r.InsereMatriz(QStringLiteral("D07"), QDate(2025, 1, 10));
    r.InsereOcorrencia(a, 2, QDate(2025, 2, 1));
    // The cull is put together by hand: the occurrence above, then the situation and exit date it
    // would leave on the animal.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'D', dtSaida = '2025-02-01' WHERE cdMatriz = %1").arg(a));
    ASSERT_TRUE(registra(0, QStringLiteral("D07"), QDate(2025, 2, 20)));
    const int morte = ultimaOcorrencia(1, a);
    // She died on 20 February, but 1 February stays, because she had already left the herd by
    // then.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtSaida FROM emrMatriz WHERE cdMatriz = %1").arg(a)).toDate(), QDate(2025, 2, 1));
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'E', morte, [&](TForm& f) { EXPECT_TRUE(confirma(f)); }));
    // Undoing must return her to 'D', the situation before the death, and not simply to 'A'.
    EXPECT_EQ(matriz("flSituacao", a), QStringLiteral("D"));
    EXPECT_EQ(matriz("ID1", a), QStringLiteral("D07"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtSaida FROM emrMatriz WHERE cdMatriz = %1").arg(a)).toDate(), QDate(2025, 2, 1));
}

TEST_F(FormMorte, GestanteLevaSuaUltimaCobertura) {
    int cobertura = 0;
    // The helper hands the key of the covering back through the pointer, to be compared with the
    // one the death records.
    const int g = gestante(QStringLiteral("G11"), QDate(2025, 1, 2), QDate(2025, 3, 1), &cobertura);
    ASSERT_TRUE(registra(0, QStringLiteral("G11"), QDate(2025, 4, 1)));
    EXPECT_EQ(ocorrencia("cdCobertura", ultimaOcorrencia(1, g)), QString::number(cobertura));
}

// A usable carcass with a buyer: one entry on account 4 for a female, 5 for a boar; unticking
// it on alteration deletes the entry and clears the exit weight.
TEST_F(FormMorte, MorteAproveitavelLancaEDesfazOFinanceiro) {
    struct Caso {
        const char* nome;
        int tipo, conta;
    };
    // The kinds differ in table, key column and account, so the same steps run for both. The trace
    // names the kind in a failure.
    for (const Caso& c : {Caso{"femea", 0, 4}, Caso{"reprodutor", 1, 5}}) {
        SCOPED_TRACE(c.nome);
        const bool femea = c.tipo == 0;
        // AP0 for the female and AP1 for the boar, so the second round never meets the first
        // animal.
        const QString id = QStringLiteral("AP%1").arg(c.tipo);
        const int animal = femea ? r.InsereMatriz(id, QDate(2025, 1, 2)) : novoReprodutor(id, QDate(2025, 1, 2));
        ASSERT_TRUE(registra(c.tipo, id, QDate(2025, 5, 10), true, 480.5));
        // The key sits in cdMatriz or cdReprodutor depending on the kind, so the search has to
        // pick the column before taking the latest death.
        const int morte = valor(QStringLiteral("SELECT MAX(cdOcorrencia) FROM emrOcorrencia WHERE cdTipoOcorrencia = 1 AND %1 = %2")
                                    .arg(femea ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor"))
                                    .arg(animal))
                              .toInt();
        // Asserted, because the entity and amount read next mean nothing without this one entry.
        ASSERT_EQ(financeiro(morte, c.conta), 1);
        EXPECT_EQ(texto(QStringLiteral("SELECT cdEntidade FROM evdMovFinanceira WHERE cdOrigemMovimento = %1").arg(morte)), QStringLiteral("77"));
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT vlMovimento FROM evdMovFinanceira WHERE cdOrigemMovimento = %1").arg(morte)).toDouble(), 480.5);
        // a weight kept by another entry: the alteration must clear it with the carcass
        r.Executa(QStringLiteral("UPDATE %1 SET PesoSaida = 150 WHERE %2 = %3")
                      .arg(femea ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor"),
                           femea ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor"))
                      .arg(animal));

        ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'A', morte, [&](TForm& f) {
            // The tick, amount and buyer must be loaded from what was saved; otherwise confirming
            // an alteration could lose the sale unnoticed.
            EXPECT_TRUE(f.cbAproveitavel->Checked());
            EXPECT_DOUBLE_EQ(f.Valor->GetValor(), 480.5);
            EXPECT_FALSE(f.seEntidade->text().isEmpty());
            f.cbAproveitavel->SetChecked(false);
            // The handler is called by hand after the tick is removed, so that the group closes
            // before the form is confirmed.
            f.cbAproveitavelClick();
            EXPECT_TRUE(f.gbAproveitavel->isHidden());
            EXPECT_TRUE(confirma(f));
        }));
        EXPECT_EQ(financeiro(morte, c.conta), 0);
        EXPECT_EQ(femea ? matriz("PesoSaida", animal) : reprodutor("PesoSaida", animal), QString());
        // Still number 1: altering a death must neither free the identification nor add a further
        // suffix.
        EXPECT_EQ(femea ? matriz("ID1", animal) : reprodutor("ID1", animal), id + QStringLiteral("@1"));
    }
}

// Checks both sides of the lower bound, 10 April accepted and 9 April refused, and that the two
// kinds of refusal treat the field differently.
TEST_F(FormMorte, DataIgualAoEventoAnteriorAceitaUmDiaAntesRecusadaEApagada) {
    const int a = gestante(QStringLiteral("P30"), QDate(2025, 1, 2), QDate(2025, 4, 10));
    (void)a;
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) {
        ASSERT_TRUE(digita(f.seAnimal, QStringLiteral("P30")));
        EXPECT_TRUE(dataSai(f.daOcorrencia, QDate(2025, 4, 10)));
        EXPECT_EQ(f.daOcorrencia->GetData(), QDate(2025, 4, 10));
        mensagens.clear();
        // Refused because the covering is later than the death, and the field is emptied. The
        // message has to name that event, so the user knows what stands in the way.
        EXPECT_FALSE(dataSai(f.daOcorrencia, QDate(2025, 4, 9)));
        EXPECT_FALSE(f.daOcorrencia->GetData().isValid());
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.first().contains(QStringLiteral("Cobertura"))) << mensagens.first().toStdString();
        // a future date is refused and kept
        EXPECT_FALSE(dataSai(f.daOcorrencia, kHoje.addDays(1)));
        EXPECT_EQ(f.daOcorrencia->GetData(), kHoje.addDays(1));
        f.daOcorrencia->SetData(QDate());  // the form closes without checking a refused date again
    }));
}

// Gives one refused animal of each kind. Both exist, so the message must state the reason and not
// just say that the animal was not found.
TEST_F(FormMorte, AnimalRecusadoExplicaPorque) {
    const int l = r.InsereMatriz(QStringLiteral("L40"), QDate(2025, 1, 2));
    // Only the columns on emrMatriz are changed, with no farrowing behind them; that is enough for
    // the form to take her as lactating.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'L', nuCiclos = 1 WHERE cdMatriz = %1").arg(l));
    const int v = novoReprodutor(QStringLiteral("R50"), QDate(2025, 1, 2));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = 'V' WHERE cdReprodutor = %1").arg(v));
    struct Caso {
        const char* nome;
        int tipo;
        const char* id;
        const char* trechos[2];
    };
    const Caso casos[] = {{"matriz lactante", 0, "L40", {"L40", "lactante"}},
                          {"reprodutor vendido", 1, "R50", {"R50", "vendido"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) {
            f.raTipo->SetItemIndex(c.tipo);
            f.raTipoClick();
            mensagens.clear();
            // The refusal is expected at the animal field, before any date or cause is entered.
            EXPECT_FALSE(digita(f.seAnimal, QString::fromLatin1(c.id)));
            ASSERT_EQ(mensagens.size(), 1);
            // Looks for the identification and the reason separately and ignores case, so the
            // wording around them can change.
            for (const char* t : c.trechos)
                EXPECT_TRUE(mensagens.first().contains(QString::fromUtf8(t), Qt::CaseInsensitive)) << mensagens.first().toStdString();
            // The refused identification must not stay in the field, where it could be confirmed.
            EXPECT_TRUE(f.seAnimal->text().isEmpty());
        }));
    }
}

// The screenshot shows the usable-carcass group open.
TEST_F(FormMorte, GrupoAproveitavelAbreEFechaETelaAcompanha) {
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) {
        ASSERT_TRUE(f.OfereceAproveitavel());
        EXPECT_TRUE(f.gbAproveitavel->isHidden());
        // Measured while the group is closed, as the reference for the growth checked below.
        const int fechada = f.height();
        f.cbAproveitavel->SetChecked(true);
        f.cbAproveitavelClick();
        EXPECT_FALSE(f.gbAproveitavel->isHidden());
        EXPECT_GT(f.height(), fechada);
        EXPECT_TRUE(f.stValor->vdRequiredField());
        // The amount becomes required once the group opens. The alert shows while it is empty and
        // goes away when 10 is entered.
        EXPECT_TRUE(f.stValor->vdMostraAlerta());
        f.Valor->SetValor(10);
        EXPECT_FALSE(f.stValor->vdMostraAlerta());
        // The group below has to start at or after the bottom edge of the opened one; otherwise
        // the two would overlap.
        EXPECT_GE(f.gbAtencao->y(), f.gbAproveitavel->y() + f.gbAproveitavel->height());
        captura(f, QStringLiteral("morte_aproveitavel"));
    }));
    // Changed between the two forms, because the second has to be opened with the mode already on.
    ContextoGranja.ModoVendaAproveitamento = true;
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) {
        EXPECT_FALSE(f.OfereceAproveitavel());
        EXPECT_TRUE(f.cbAproveitavel->isHidden());
        EXPECT_TRUE(f.gbAproveitavel->isHidden());
    }));
}

// With salvage sales on, a death whose animal such a sale used is not undone.
TEST_F(FormMorte, ExclusaoRecusadaQuandoAVendaAproveitamentoUsouOAnimal) {
    const int a = r.InsereMatriz(QStringLiteral("VA1"), QDate(2025, 1, 2));
    // Registered before the mode is turned on, so the death goes through the ordinary path and
    // only its deletion meets the rule.
    ASSERT_TRUE(registra(0, QStringLiteral("VA1"), QDate(2025, 4, 1)));
    const int morte = ultimaOcorrencia(1, a);
    // The sale is dated two days after the death, as it would be for a carcass that was used.
    r.InsereVenda(a, QDate(2025, 4, 3));
    ContextoGranja.ModoVendaAproveitamento = true;
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'E', morte, [&](TForm& f) {
        mensagens.clear();
        EXPECT_FALSE(confirma(f));
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.first().contains(QStringLiteral("Venda Aproveitamento"))) << mensagens.first().toStdString();
    }));
    // The occurrence and the suffixed identification both remain, so the refusal left no deletion
    // half done.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(morte)).toInt(), 1);
    EXPECT_EQ(matriz("ID1", a), QStringLiteral("VA1@1"));
}

// A cause registered from the cause lookup is a death cause of the kind chosen, fixed.
TEST_F(FormMorte, CausaCadastradaPelaPesquisaJaVemMarcada) {
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) {
        // Boar is chosen so that the cause form has to follow the kind; with the default kind the
        // test could not tell the two apart.
        f.raTipo->SetItemIndex(1);
        f.raTipoClick();
        // Creates the cause form apart from the lookup, so the hook can be run without opening a
        // window over the death form.
        std::unique_ptr<QWidget> w(TRegistroFormularios::Cria(QStringLiteral("TfmrCadCausaIAE"), nullptr));
        auto* causa = qobject_cast<TfmrCadCausaIAE*>(w.get());
        ASSERT_NE(causa, nullptr);
        // The hook must be set before it is called below, so its absence shows as a failed check
        // and not as an error in the call.
        ASSERT_TRUE(f.seCausa->EventosCadastro.vdOnAfterCreateForm);
        f.seCausa->EventosCadastro.vdOnAfterCreateForm(f.seCausa, causa);
        EXPECT_EQ(causa->Operacao(), QLatin1Char('I'));
        EXPECT_TRUE(causa->cbMorte->Checked());
        // Marked and locked: a cause registered from here could otherwise be saved as something
        // this lookup would not accept.
        EXPECT_FALSE(causa->cbMorte->isEnabled());
        EXPECT_TRUE(causa->ckReprodutor->Checked());
        EXPECT_FALSE(causa->ckReprodutor->isEnabled());
        EXPECT_FALSE(causa->btReprodutor->isEnabled());
        // Only the chosen kind is fixed; the user may still mark the cause as valid for females
        // too.
        EXPECT_TRUE(causa->ckMatriz->isEnabled());
    }));
}

}  // namespace
