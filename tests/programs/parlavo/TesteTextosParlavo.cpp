// Parlavo's texts in both languages and the one classification of results.
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"
#include "programs/parlavo/ClassificacaoResultado.h"
#include "programs/parlavo/TextosParlavo.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

namespace {

// Checks that the language read from Sistema.ini picks the right texts and that a result string is
// classified into the right row, title, message and flags. Each language case writes the ini,
// reads it with getIdioma, loads the texts and then sends the whole table of results through
// ClassificaResultado. The texts are global variables, so InicializaConstMensagens has to run
// before anything that reads them, and both suites set it back to 0 at the end. The second suite
// loads each language by number, without an ini.
struct TCasoIdioma {
    const char* secao;
    const char* chave;
    const char* valor;  // nullptr: the key is not written
    int esperado;
};

// GoogleTest calls this to print the parameter. Streaming a null char pointer is undefined, hence
// the replacement word for a missing value.
void PrintTo(const TCasoIdioma& c, std::ostream* os) { *os << c.secao << "/" << c.chave << "=" << (c.valor ? c.valor : "(ausente)"); }

class ParlavoTextos : public ::testing::TestWithParam<TCasoIdioma> {
protected:
    // Runs after a failed check too, so a Spanish case does not leave its texts to the next test.
    void TearDown() override { InicializaConstMensagens(0); }
};

TEST_P(ParlavoTextos, IdiomaDoSistemaIni) {
    TAmbienteTeste amb;
    const TCasoIdioma& c = GetParam();
    // With a null value no ini is written at all, so that case covers a missing file: the language
    // must then be 0.
    if (c.valor) amb.EscreveArquivo("Sistema.ini", QStringLiteral("[%1]\r\n%2=%3\r\n").arg(c.secao, c.chave, c.valor));
    EXPECT_EQ(getIdioma(), c.esperado);
    // Without an argument the language has to come from the ini just written; the titles compared
    // below prove it.
    InicializaConstMensagens();
    // Only 0 means Portuguese. A value of 2 or 4 in the ini is read as 1, and the Spanish column
    // applies.
    const bool pt = c.esperado == 0;
    // Each row of the table, with its status line, message and colour in the language read.
    struct TLinha {
        const char* resultado;
        int operacao;
        bool final;
        bool mensageria;
        int linha;
        const char* tituloPt;
        const char* tituloEs;
        // Only the beginning of the message is compared. An empty text here means that the message
        // itself must be empty.
        const char* inicioMensagemPt;
        const char* inicioMensagemEs;
        bool verde;
    };
    // The text alone does not decide the result. The plain 10061 error gives row 3 twice, but as a
    // sent file with operation 2 and as a closed process with operation 0 and final false; with
    // FTP: in front it gives row 9. A bare number such as 10060 is recognised like the full
    // sentence.
    const TLinha linhas[] = {
        {"FILE_TRANSFER_SUCCESS", 1, true, true, 1, "Arquivo enviado com SUCESSO.", "Archivo enviado con ÉXITO.",
         "Seu arquivo foi enviado e confirmado pela Vandorel.\r\n", "Su archivo fue enviado y el recibimiento fue confirmado", true},
        {"file_not_found_or_unreachable", 1, true, true, 2, "Arquivo não encontrado na Vandorel.", "Archivo no encontrado en Vandorel.",
         "Seu arquivo não foi encontrado pela Vandorel.", "Su archivo no fue encontrado en Vandorel.", false},
        {"Erro de soquete # 10061: conexão recusada.", 2, true, true, 3, "Arquivo enviado.", "Archivo enviado.",
         "Seu arquivo foi enviado com sucesso, mas não foi possível confirmar", "Su archivo fue enviado con suceso, pero", true},
        {"Erro de soquete # 10061: conexão recusada.", 0, false, true, 3, "Processo encerrado.", "Proceso finalizado.",
         "Não foi possível estabelecer comunicação com a Vandorel.", "No fue posible establecer comunicación con Vandorel.", true},
        {"10060", 1, true, true, 3, "Arquivo enviado.", "Archivo enviado.", "Seu arquivo foi enviado com sucesso",
         "Su archivo fue enviado con suceso", true},
        {"10065", 1, false, false, 4, "Perda de conexão com a internet.", "Perdida de conexión con internet.",
         "O sistema perdeu a conexão com a internet", "El sistema perdió la conexión con internet", false},
        {"-100010", 3, false, false, 5, "Erro no envio do arquivo.", "Error en envío del archivo.", "Arquivo corrompido no envio.\r\n",
         "Archivo corrompido en el envío.\r\n", false},
        {"-100003", 3, false, false, 6, "Envio não finalizado.", "Envío no finalizado", "Houve um erro durante o envio",
         "Hubo un error en el envío y la comunicación", false},
        {"-100002", 2, false, false, 7, "Envio cancelado.", "Envío interrumpido.", "Você cancelou a comunicação com a Vandorel",
         "Usted canceló la comunicación con Vandorel", false},
        {"HASH_DOES_NOT_MATCH", 1, true, true, 8, "Envio não finalizado.", "Envío no finalizado", "Houve um erro na transferência do arquivo.",
         "Hubo un error en el envío del archivo.", false},
        {"-100005", 1, false, false, 9, "Erro na comunicação.", "Error en la comunicación.",
         "Entre em contato com a Vandorel e informe o erro:\r\n-100005", "Póngase en contacto con Vandorel e informe el error:\r\n-100005",
         false},
        // An upload error whose text holds a socket number is an upload failure, never "sent".
        {"FTP: Erro de soquete # 10061: conexão recusada.", 1, false, false, 9, "Erro na comunicação.", "Error en la comunicación.",
         "Entre em contato com a Vandorel e informe o erro:\r\nFTP: Erro de soquete # 10061", "Póngase en contacto con Vandorel", false},
        {"texto desconhecido", 3, true, false, 10, "", "", "", "", true},
    };
    for (const TLinha& l : linhas) {
        // Adds the result string to each failure message, since all rows share the same check
        // lines.
        SCOPED_TRACE(l.resultado);
        const TResultadoClassificado r = ClassificaResultado(QString::fromUtf8(l.resultado), l.operacao, l.final, l.mensageria);
        EXPECT_EQ(r.linha, l.linha);
        EXPECT_EQ(r.titulo, QString::fromUtf8(pt ? l.tituloPt : l.tituloEs));
        const QString inicio = QString::fromUtf8(pt ? l.inicioMensagemPt : l.inicioMensagemEs);
        // Any string starts with an empty one, so row 10 needs the separate isEmpty check to mean
        // anything.
        EXPECT_TRUE(inicio.isEmpty() ? r.mensagem.isEmpty() : r.mensagem.startsWith(inicio)) << r.mensagem.toStdString();
        EXPECT_EQ(r.verde, l.verde);
        // These two flags follow from the row number, so the table has no columns for them: rows
        // 1, 3 and 10 show the percentage, and only row 3 releases the messaging.
        EXPECT_EQ(r.mostraPercentual, l.linha == 1 || l.linha == 3 || l.linha == 10);
        EXPECT_EQ(r.liberaMensageria, l.linha == 3);
    }
}

// Section and key appear in several letter cases because the lookup must ignore case. An empty
// value and a 0 with blanks around it both count as 0.
INSTANTIATE_TEST_SUITE_P(, ParlavoTextos,
                         ::testing::Values(TCasoIdioma{"Config", "Idioma", nullptr, 0}, TCasoIdioma{"Config", "Idioma", "", 0},
                                           TCasoIdioma{"CONFIG", "IDIOMA", "0", 0}, TCasoIdioma{"Config", "Idioma", " 0 ", 0},
                                           TCasoIdioma{"config", "idioma", "1", 1}, TCasoIdioma{"CONFIG", "IDIOMA", "2", 1},
                                           TCasoIdioma{"Config", "Idioma", "4", 1}),
                         [](const ::testing::TestParamInfo<TCasoIdioma>& i) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores. The index makes them unique; the value is trimmed, so
                             // the fourth case becomes 3_Config_0.
                             return QStringLiteral("%1_%2_%3")
                                 .arg(i.index)
                                 .arg(QString::fromLatin1(i.param.secao))
                                 .arg(i.param.valor ? QString::fromLatin1(i.param.valor).trimmed() : QStringLiteral("ausente"))
                                 .replace(QLatin1Char(' '), QLatin1Char('_'))
                                 .toStdString();
                         });

TEST(ParlavoTextosFixos, TextosDasDuasLinguas) {
    InicializaConstMensagens(0);
    EXPECT_EQ(gtexto_IniciandoComunicacao, QStringLiteral("INICIANDO COMUNICAÇÃO COM A VANDOREL"));
    EXPECT_EQ(gMsg_DesejaInterromperComunicacao, QStringLiteral("Ao interromper essa operação, não haverá sincronização automática de dados com a Vandorel!\r\n\r\n"
              "Tem certeza de que deseja INTERROMPER a comunicação?"));
    EXPECT_EQ(gTexto_ErroEnvioArquivo, QStringLiteral("Erro no envio do arquivo."));
    EXPECT_EQ(gtexto_NAO, QStringLiteral("Não"));
    // Some of the same variables are read again after the change, which shows that the second load
    // overwrites the first.
    InicializaConstMensagens(1);
    EXPECT_EQ(gtexto_IniciandoComunicacao, QStringLiteral("EMPEZANDO COMUNICACIÓN CON VANDOREL"));
    EXPECT_EQ(gTexto_ExportacaoDadosVandorel, QStringLiteral("EXPORTACIÓN DE DATOS - VANDOREL"));
    EXPECT_EQ(gTexto_ErroEnvioArquivo, QStringLiteral("Error en envío del archivo."));
    EXPECT_EQ(gtexto_SIM, QStringLiteral("Sí"));
    EXPECT_EQ(gMsg_SuaCopiaEstaSendoEnviada, QStringLiteral("Su copia de seguridad está siendo enviada para Vandorel por internet.\r\n"
              "Minimize este aviso, si desear, y continúe a trabajar normalmente.\r\n"
              "Usted recibirá un nuevo aviso cuando el proceso de envío finalizar."));
    // There is no fixture here to restore the texts. The EXPECT checks above do not leave the
    // function, so this line is reached after a failure too.
    InicializaConstMensagens(0);
}

}  // namespace
