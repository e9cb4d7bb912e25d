// The report centre binds its template callbacks into what it prints: a launcher prints a
// template naming them, and the preview shows what they made of the window's state.
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "support/ImpressaoQt.h"
#include "support/RebanhoTeste.h"
#include <QPushButton>

#include <QAbstractButton>
#include <QApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "JanelaRelManejoTeste.h"

namespace {

// Called after the window is shown, after an item is chosen and after each preview click, before
// the test reads the resulting state.
void processa() { ProcessaJanelaRelManejo(); }

class EventosJanelaRelManejo : public TJanelaRelManejoTeste {
protected:
    // The base set-up runs first and the goal settings are laid over it. They go into the shared
    // farm settings, which the colour callback reads while the report is printed.
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        TGlobaisGranja& g = ContextoGranja;
        g.flUtilizaCorMetaMirel = QStringLiteral("S");
        // These are colour choices, not TColor values: the test below expects choice 3 to print as
        // 32768 and choice 1 as 255.
        g.CorAcimaMeta = 3;
        g.CorAbaixoMeta = 1;
        // The goal of 12 lies between the two values the test report prints, 11,5 and 13, so one
        // row falls on each side.
        g.DefineMeta(QStringLiteral("TotalNascidoVivo_M"), 12);
    }
};

// A launcher's report: the title, the filter text and one index coloured against the goals.
std::shared_ptr<TRelatorio> relatorioDeTeste() {
    // The template names its callbacks only as text: the title through aoImprimir, the index
    // through aoObterTexto. Nothing is bound here, so the title stays "x" unless the window binds
    // its callbacks when it prints.
    TModeloRelatorio m = TModeloRelatorio::LeTexto(R"({"formato": "mirel-relatorio", "versao": 1, "nome": "Teste",
        "dados": "ppGeral", "bandas": {
          "titulo": {"nome": "bdTitulo", "altura": 10, "componentes": [
            {"tipo": "rotulo", "nome": "Titulo", "texto": "x", "largura": 150, "altura": 5, "aoImprimir": "eventoGetTituloRelatorio"}]},
          "detalhe": {"nome": "bdDetalhe", "altura": 5, "componentes": [
            {"tipo": "campo", "nome": "NV", "campo": "nv", "largura": 20, "altura": 5, "aoObterTexto": "eventoPintaIndiceNascidosVivos"}]}}})",
                                                   QStringLiteral("teste.rtm"));
    auto rel = std::make_shared<TRelatorio>(m);
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"nv"});
    // The values are text with a decimal comma, which the colour callback has to read as numbers.
    d->AdicionaLinha({QStringLiteral("11,5")});
    d->AdicionaLinha({QStringLiteral("13")});
    // The name must match the template's "dados" entry, as the column "nv" must match the field's
    // "campo".
    rel->DefineDados(QStringLiteral("ppGeral"), d);
    return rel;
}

TEST_F(EventosJanelaRelManejo, OQueAJanelaImprimeUsaOsEventosDaCentral) {
    dono = std::make_unique<QWidget>();
    // The parent widget owns the window, so the raw pointer is valid as long as dono is and must
    // not be deleted here.
    auto* f = new TfmrRelManejo(dono.get());
    dono->show();
    processa();
    ASSERT_TRUE(f->btPreCreche);
    // The phase is chosen before the item, since 31 is a report of phase 3 and the call below is
    // asked for with the window's current phase.
    f->btPreCreche->click();
    f->SelecionaItem(31);
    processa();
    ASSERT_EQ(f->ItemID(), 31);
    const QString no = f->TreeView1->currentItem()->text(0);
    const std::optional<TChamadaRelatorio> chamada = ChamadaDoItem(31, f->CodigoFase());
    ASSERT_TRUE(chamada);
    TDocumentoRelatorio doc;
    // Copies the document while the preview form is at hand, so it can be read after the click
    // returns. The hook holds doc by reference, and each print overwrites it.
    f->MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
    // Registered under the launcher name the dispatcher gives for item 31, so the preview button
    // reaches it. It ignores the call's arguments and prints the test report through the window's
    // own base, the path under test.
    f->RegistraLancador(chamada->lancador, [&](const TChamadaRelatorio&) { f->Base().ImprimeRelatorio(relatorioDeTeste()); });
    f->btVisualizar->click();
    processa();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    // Must be fatal, as the first page is read without a further check.
    ASSERT_GE(doc.NumPaginas(), 1);
    QString titulo;
    QList<QColor> cores;
    for (const TItemPagina& i : doc.paginas.at(0).itens) {
        if (i.nome == QLatin1String("Titulo")) titulo = i.texto;
        if (i.nome == QLatin1String("NV")) cores << i.cor;
    }
    EXPECT_EQ(titulo, no + QStringLiteral(" - Pré-Creche"));
    // Colours come in row order: 11,5 is below the goal of 12 and takes 255, then 13 is above it
    // and takes 32768.
    EXPECT_EQ(cores, (QList<QColor>{CorTColor(255), CorTColor(32768)}));
    // A linked report's title replaces the whole title.
    f->TituloHiperlink = QStringLiteral("Lote 7");
    // Printing again shows that the title is worked out at each print: the same window and item
    // now give only the link's text.
    f->btVisualizar->click();
    processa();
    for (const TItemPagina& i : doc.paginas.at(0).itens)
        if (i.nome == QLatin1String("Titulo")) titulo = i.texto;
    EXPECT_EQ(titulo, QStringLiteral("Lote 7"));
}

}  // namespace
