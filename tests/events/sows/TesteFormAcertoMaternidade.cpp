// The maternity stock adjustment window on the herd fixture: the difference of a count
// against the stock at its date, its direction, the refusals, the chain of adjustments in time
// and what alteration shows and rewrites.
#include "MaternidadeFormTeste.h"

#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "events/hub/TfmrManejo.h"
#include "tests/events/hub/ManejoTeste.h"
#include "support/RestauraAplicacao.h"
#include "events/sows/TfmrCadAcertoMaternidade.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

using TForm = TfmrCadAcertoMaternidade;

// Each test writes animal movements straight to emrMovAnimais, opens the window on them through
// Abre, types as the user would, confirms, and reads the table back. Expected refusals are checked
// in three ways: the exception, the exact message list and the unchanged number of adjustments.
class FormAcerto : public TTesteFormMaternidade {
protected:
    const QDate kDia{2025, 3, 10};

    // The maternity stock at `dia` made `estoque` by one farrowing-like row a week before.
    void estoqueEm(const QDate& dia, int estoque) {
        // The stock is the sum of the signed movements of company 1 in phase 2 up to and including
        // the day. COALESCE turns the NULL of an empty sum into 0.
        const int atual = inteiro(QStringLiteral("SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovAnimais WHERE cdEmpresa = 1 AND cdFase = 2 "
                                                 "AND dtMovimentacao <= '%1'")
                                      .arg(dia.toString(Qt::ISODate)));
        TMovimentoTeste m;
        m.fase = 2;
        m.tipo = QStringLiteral("P");
        // Dated before the day under test, so the row is already part of the stock when the window
        // looks at that date.
        m.data = dia.addDays(-7);
        // Only the missing part is inserted, which lets the helper run repeatedly over rows left
        // by earlier cases. Going from 37 to 40 adds 3; going from 42 to -5 adds -47.
        m.quantidade = estoque - atual;
        r.InsereMovimento(m);
    }
    std::unique_ptr<TForm> abreInclusao() { return Abre<TForm>("TfmrCadAcertoMaternidade", 'I', {}); }
    // The query hands the window the single row to work on; the callers pass 'A' to alter it and
    // 'E' to delete it.
    std::unique_ptr<TForm> abreAcerto(QChar modo, int k) {
        return Abre<TForm>("TfmrCadAcertoMaternidade", modo, QStringLiteral("SELECT * FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k));
    }
    // The user's steps: the date, the count, the reason.
    void preenche(TForm& f, const QDate& dia, int contagem) {
        // The date goes in before the count because the difference is measured against the stock
        // at that date. After each value sai stands for leaving the control.
        f.dtAcerto->SetData(dia);
        sai(f.dtAcerto);
        f.moqtContagem->SetValor(contagem);
        sai(f.moqtContagem);
        f.edObservacao->setText(QStringLiteral("contagem da semana"));
    }
    int acertos() { return inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE flTipo = 'X'")); }
    // The highest key is taken as the row just saved, which relies on keys growing with each
    // insert.
    int ultimoAcerto() { return inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'X'")); }
    // An adjustment row written directly.
    int acerto(const QDate& dia, int quantidade) {
        // Written without the window's checks, so a test can build a chain of adjustments that the
        // window itself would refuse. Returns the new key.
        TMovimentoTeste m;
        m.fase = 2;
        m.tipo = QStringLiteral("X");
        m.data = dia;
        m.quantidade = quantidade;
        return r.InsereMovimento(m);
    }
};

TEST_F(FormAcerto, DiferencaESentidoPelaContagem) {
    struct Caso {
        const char* nome;
        int estoque, contagem;
        // Index 0 of the radio group is an exit and 1 an entry; gravado below is the signed
        // quantity expected in the table.
        int tipo;
        const char* diferenca;
        int gravado;
    } casos[] = {
        {"count below the stock: an exit", 40, 37, 0, "-3", -3},
        {"count above the stock: an entry", 40, 42, 1, "2", 2},
        {"stock below zero: the count is all entry", -5, 3, 1, "8", 8},
    };
    int i = 0;
    for (const Caso& c : casos) {
        // Each case moves one month on, because an adjustment dated on or before an existing one
        // is refused and the three cases share the same table.
        const QDate dia = kDia.addMonths(i++);
        estoqueEm(dia, c.estoque);
        auto f = abreInclusao();
        preenche(*f, dia, c.contagem);
        EXPECT_EQ(f->EstoqueData(), c.estoque) << c.nome;
        EXPECT_EQ(f->rgTipoAcerto->ItemIndex(), c.tipo) << c.nome;
        // The difference is the count minus the stock: 37 - 40 = -3, 42 - 40 = 2, and 3 - (-5) = 8
        // when the stock starts below zero.
        EXPECT_EQ(f->moqtAcertoEstoque->text().trimmed(), QLatin1String(c.diferenca)) << c.nome;
        ASSERT_NO_THROW(f->btConfirmarClick()) << c.nome << " " << mensagens.join(QLatin1Char('|')).toStdString();
        const int k = ultimoAcerto();
        EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), c.gravado) << c.nome;
        EXPECT_EQ(inteiro(QStringLiteral("SELECT cdFase FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), 2) << c.nome;
        EXPECT_EQ(texto(QStringLiteral("SELECT observacao FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), QStringLiteral("contagem da semana"));
        // the stock at the date now equals the count
        EXPECT_EQ(inteiro(QStringLiteral("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE cdEmpresa = 1 AND cdFase = 2 AND dtMovimentacao <= '%1'")
                              .arg(dia.toString(Qt::ISODate))),
                  c.contagem)
            << c.nome;
    }
}

TEST_F(FormAcerto, SemDiferencaOuContagemZeroERecusado) {
    estoqueEm(kDia, 40);
    struct Caso {
        const char* nome;
        int contagem;
        QString mensagem;
    } casos[] = {
        {"count equal to the stock", 40, QStringLiteral("Não há diferença entre a contagem e o estoque da maternidade na data.")},
        {"count of zero", 0, QStringLiteral("O campo \"Contagem\" deve ser maior que zero.")},
    };
    for (const Caso& c : casos) {
        auto f = abreInclusao();
        preenche(*f, kDia, c.contagem);
        // Cleared after the typing, so the list compared below holds only what the confirmation
        // itself said.
        mensagens.clear();
        EXPECT_THROW(f->btConfirmarClick(), EAbortSilencioso) << c.nome;
        // Comparing the whole list proves that one message was shown and no second refusal
        // followed it.
        EXPECT_EQ(mensagens, QStringList{c.mensagem}) << c.nome;
        EXPECT_EQ(acertos(), 0) << c.nome;
    }
}

TEST_F(FormAcerto, AcertoPosteriorBloqueiaInclusaoEExclusao) {
    estoqueEm(QDate(2025, 3, 1), 40);
    // This adjustment of 10 March is the one that blocks the attempts below. The stock row lies in
    // February, so both dates tried have a stock to count against.
    const int ultimo = acerto(kDia, -2);
    struct Caso {
        const char* nome;
        QDate dia;
        QString mensagem;
    } casos[] = {
        {"same date", kDia, QStringLiteral("Já existe um acerto de estoque nesta data.")},
        {"earlier date", QDate(2025, 3, 5),
         QStringLiteral("Você não pode inserir este acerto de estoque pois existe um acerto de estoque posterior a esta data.")},
    };
    for (const Caso& c : casos) {
        auto f = abreInclusao();
        // A count of 30 differs from the stock on either date, 38 on 10 March and 40 on 5 March,
        // so the refusal can only come from the order of the adjustments.
        preenche(*f, c.dia, 30);
        mensagens.clear();
        EXPECT_THROW(f->btConfirmarClick(), EAbortSilencioso) << c.nome;
        EXPECT_EQ(mensagens, QStringList{c.mensagem}) << c.nome;
        EXPECT_EQ(acertos(), 1) << c.nome;
    }
    // an earlier one written before the later one existed cannot go away now
    const int antigo = acerto(QDate(2025, 3, 5), 1);
    auto e = abreAcerto('E', antigo);
    mensagens.clear();
    EXPECT_THROW(e->btConfirmarClick(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Você não pode excluir este acerto de estoque pois existe um acerto de estoque "
                                                    "posterior a esta data.")});
    EXPECT_EQ(acertos(), 2);
    // the latest one may go
    auto u = abreAcerto('E', ultimo);
    // Nothing follows the adjustment of 10 March, so deleting it leaves no later count resting on
    // a changed stock. The earlier row doesn't stand in its way.
    ASSERT_NO_THROW(u->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(ultimo)), 0);
}

TEST_F(FormAcerto, AlteracaoMostraContagemEstoqueEDiferencaERegrava) {
    estoqueEm(kDia, 40);
    const int k = acerto(kDia, -3);
    // An old registration date and remark are planted so that the test can tell values shown from
    // the row and values rewritten on saving.
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET dtRegistro = '2025-03-10', observacao = 'antes' WHERE cdMovAnimais = %1").arg(k));
    auto f = abreAcerto('A', k);
    EXPECT_FALSE(f->dtAcerto->isEnabled());
    EXPECT_EQ(f->dtAcerto->GetData(), kDia);
    // The count isn't stored but rebuilt from the stock without this adjustment plus its quantity:
    // 40 - 3 = 37. The stock field likewise shows 40, although the table now sums to 37.
    EXPECT_EQ(f->moqtContagem->GetValorInteiro(), 37);
    EXPECT_EQ(f->moqtEstoqueData->GetValorInteiro(), 40);
    EXPECT_EQ(f->moqtAcertoEstoque->text().trimmed(), QStringLiteral("-3"));
    EXPECT_EQ(f->rgTipoAcerto->ItemIndex(), 0);
    EXPECT_EQ(f->edObservacao->text(), QStringLiteral("antes"));
    // recounted: 45 turns the exit into an entry of 5
    f->moqtContagem->SetValor(45);
    sai(f->moqtContagem);
    EXPECT_EQ(f->rgTipoAcerto->ItemIndex(), 1);
    ASSERT_NO_THROW(f->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
    // Measured against 40, the stock before the adjustment, and not against 37: 45 - 40 = 5, where
    // counting the row itself would give 8.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), 5);
    // The registration date moves to the program's today; the cast drops a possible time part
    // before the text is compared.
    EXPECT_EQ(texto(QStringLiteral("SELECT CAST(dtRegistro AS DATE) FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)),
              kHoje.toString(Qt::ISODate));
    // The same row was rewritten and no second adjustment was added beside it.
    EXPECT_EQ(acertos(), 1);
}

TEST_F(FormAcerto, AbreDoManejoParaOSuperUsuario) {
    estoqueEm(kDia, 40);
    TRestauraAplicacao volta;
    vdAplicacao.SetADOConnection(&r.Conexao());
    vdAplicacao.SetUsuario(QStringLiteral("0"));
    auto manejo = ManejoTeste::Abre(2, 81);
    TfmrManejo& hub = *manejo;
    ASSERT_EQ(hub.FormCadastroAtual(), QStringLiteral("fmrCadAcertoMaternidade"));
    // The window is opened from the hub's own include button, and the lambda plays the user on it:
    // it fills in, takes a picture, confirms and closes.
    const bool aberto = ManejoTeste::AoAbrir<TForm>(hub.spIncluir, [&](TForm& form) {
        auto* f = &form;
        preenche(*f, kDia, 38);
        captura(f, QStringLiteral("acerto_estoque"));
        EXPECT_NO_THROW(f->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
        f->close();
    });
    // Without this check a window that never opened would pass unnoticed, because the expectations
    // inside the lambda would simply not run.
    ASSERT_TRUE(aberto);
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
    // No key is needed in the query, as this is the test's only adjustment: 38 - 40 = -2.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE flTipo = 'X'")), -2);
}

}  // namespace
