// The template contract: every template of share/reports loads, and each report-centre template
// names only callbacks the window registers and reads only data sets its launcher opens.
#include "reports/centre/ModelosRelManejo.h"

#include "reportengine/Modelo.h"
#include "reportengine/base/RelatorioBase.h"
#include "core/util/Excecoes.h"

#include <QDir>
#include <QFileInfo>
#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// Holds the report templates to what the program can serve. One test loads each *.rtm file of the
// template folder, one runs FaltasContratoModelo over the list from ModelosRelManejo(), and one
// gives that same check a small in-memory template with known faults, so an empty result elsewhere
// means a match and not a check that finds nothing. The tests share no state and can run in any
// order.
TEST(ModelosRelatorio, TodoModeloDaPastaCarrega) {
    const QDir pasta(PastaModelos());
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.rtm")}, QDir::Files, QDir::Name);
    // With no files the loop below would pass without loading anything, so a wrong folder has to
    // stop the test here.
    ASSERT_FALSE(arquivos.isEmpty()) << PastaModelos().toStdString();
    for (const QString& a : arquivos) {
        // Caught per file, so a template that throws is reported by name and the ones after it are
        // still loaded.
        try {
            TModeloRelatorio m = TModeloRelatorio::LeArquivo(pasta.filePath(a));
            EXPECT_FALSE(m.dados.isEmpty()) << a.toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << a.toStdString() << ": " << MensagemDaExcecao(e).toStdString();
        }
    }
}

TEST(ModelosRelatorio, ModelosDaCentralCumpremOContrato) {
    const QStringList eventos = EventosRegistradosRelManejo();
    for (const TModeloRelManejo& m : ModelosRelManejo()) {
        const QString caminho = PastaModelos() + m.arquivo;
        ASSERT_TRUE(QFileInfo::exists(caminho)) << m.arquivo.toStdString();
        TModeloRelatorio modelo = TModeloRelatorio::LeArquivo(caminho);
        EXPECT_EQ(FaltasContratoModelo(modelo, eventos, m.dados), QStringList()) << m.arquivo.toStdString();
    }
}

// The check itself: a template naming an unknown callback or reading a data set nobody opens fails it.
TEST(ModelosRelatorio, ContratoApontaEventoEDadosQueFaltam) {
    // BandaHeaderEventoExcel and ppGeral are the entries that pass; the other two callbacks and
    // two data sets must be found on a component, a field and a sub-report.
    const QByteArray json = R"({"formato": "mirel-relatorio", "versao": 1, "nome": "Teste", "dados": "ppGeral",
        "bandas": {"titulo": {"nome": "bdTitulo", "altura": 5, "aoImprimir": "BandaHeaderEventoExcel", "componentes": [
            {"tipo": "rotulo", "nome": "Titulo", "texto": "x", "aoImprimir": "eventoSemRegistro"}]},
          "detalhe": {"nome": "bdDetalhe", "altura": 5, "componentes": [
            {"tipo": "campo", "nome": "cdMatriz", "campo": "cdMatriz"},
            {"tipo": "campo", "nome": "nmRaca", "campo": "nmRaca", "dados": "ppAux", "aoObterTexto": "eventoFormataRaca"},
            {"tipo": "subrelatorio", "nome": "SubRelatorio1", "dados": "SubRel2", "bandas": {"detalhe": {"nome": "sub", "altura": 4,
              "componentes": [{"tipo": "campo", "nome": "x", "campo": "x"}]}}}]}}})";
    TModeloRelatorio m = TModeloRelatorio::LeTexto(json, QStringLiteral("teste.rtm"));
    EXPECT_EQ(EventosDoModelo(m), (QStringList{"BandaHeaderEventoExcel", "eventoSemRegistro", "eventoFormataRaca"}));
    EXPECT_EQ(DadosDoModelo(m), (QStringList{"ppGeral", "ppAux", "SubRel2"}));
    EXPECT_EQ(FaltasContratoModelo(m, EventosRegistradosRelManejo(), {"ppGeral"}),
              (QStringList{"evento não registrado: eventoSemRegistro", "evento não registrado: eventoFormataRaca",
                           "dados não abertos: ppAux", "dados não abertos: SubRel2"}));
    // The differing capitals are deliberate: EVENTOFORMATARACA and subrel2 must still match the
    // template's eventoFormataRaca and SubRel2.
    EXPECT_EQ(FaltasContratoModelo(m, EventosRegistradosRelManejo() << "eventoSemRegistro" << "EVENTOFORMATARACA",
                                   {"ppGeral", "ppAux", "subrel2"}),
              QStringList());
}

}  // namespace
