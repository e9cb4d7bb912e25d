/*
 * Holds the window's texts as global strings and fills them all together in one language. A table
 * ties the address of a global to its Portuguese and Spanish literals, and one loop walks that
 * table and overwrites the globals. The language comes from the caller or, when the caller passes
 * a negative number, from Sistema.ini. Other code reads the globals directly, so the fill has to
 * run before the first text is shown; running it again replaces the whole set.
 */
#include "programs/parlavo/TextosParlavo.h"

#include "core/util/SistemaIni.h"

// The strings are empty until InicializaConstMensagens has run. A widget copies the value it is
// given, so a label set before the fill stays blank, and a label set before a change of language
// keeps the old wording until it is set again.
QString gtexto_SIM;
QString gtexto_NAO;
QString gtexto_IniciandoComunicacao;
QString gTexto_ExportacaoDadosVandorel;
QString gTexto_EnvioCopiaSeguranca;
QString gTexto_Aguarde;
QString gTexto_BuscaDadosSincronizacao;
QString gTexto_ConfirmandoRecebimento;
QString gTexto_LocalizandoServidor;
QString gTexto_EstabelecendoConexao;
QString gTexto_IniciandoTransferencia;
QString gTexto_ConcluindoOperacao;
QString gTexto_Enviando;
QString gTexto_EnvioCancelado;
QString gTexto_ProcessoEncerrado;
QString gTexto_ArquivoEnviadoSucesso;
QString gTexto_ArquivoNaoEncontrado;
QString gTexto_ArquivoAguardandoConfirmacao;
QString gTexto_PerdaConexao;
QString gTexto_EnvioNaoFinalizado;
QString gTexto_ErroComunicacao;
QString gMsg_Confirme;
QString gMsg_SuaCopiaEstaSendoEnviada;
QString gMsg_ErroEnvioArquivo;
QString gMsg_ArquivoEnviadoSucesso;
QString gMsg_ArquivoNaoEncontrado;
QString gMsg_ArquivoAguardandoConfirmacao;
QString gMsg_ConexaoVandorelNaoDisponivel;
QString gMsg_PerdaConexao;
QString gMsg_ErroArquivoCorrompido;
QString gMsg_EnvioNaoFinalizado;
QString gMsg_EnvioCancelado;
QString gMsg_ErroComunicacao;
QString gMsg_ErroHash;
QString gMsg_DesejaInterromperEnvio;
QString gMsg_DesejaInterromperComunicacao;
QString gTexto_ErroEnvioArquivo;

// Reads the setting anew on each call and keeps no copy, so a changed Sistema.ini takes effect at
// the next call. Texts already filled do not follow it until InicializaConstMensagens runs again.
int getIdioma() {
    // Blanks around the value are dropped first: " 0 " counts as "0", and a value made only of
    // blanks counts as empty, so both give Portuguese.
    const QString v = LeIniSistema(QStringLiteral("CONFIG"), QStringLiteral("IDIOMA")).trimmed();
    // The || binds tighter than the ?:, so both tests together choose 0. The comparison is on
    // text, not on a number: "0" gives 0, while "1", "00" or a word gives 1.
    return v.isEmpty() || v == QLatin1String("0") ? 0 : 1;
}

namespace {
// One row per global. A new text needs its extern declaration, its definition above and a row
// here; without the row it compiles and links but stays empty at run time.
struct TTexto {
    // Points at the global to fill and does not own it. The fill writes through it without a null
    // check, so each row must name a real variable.
    QString* variavel;
    // Zero-terminated UTF-16, as the u"" prefix gives it. The fill passes no length, so a zero
    // character inside a text would cut it short there.
    const char16_t* pt;
    // Stands in the same row as the Portuguese text, so neither language can be filled without the
    // other being at hand. A null here would give an empty text, not a fall back to Portuguese.
    const char16_t* es;
};

// Every text of the window in both languages; "\r\n" is a line break inside a text.
const TTexto kTextos[] = {
    {&gtexto_SIM, u"Sim", u"Sí"},
    {&gtexto_NAO, u"Não", u"No"},
    {&gtexto_IniciandoComunicacao, u"INICIANDO COMUNICAÇÃO COM A VANDOREL", u"EMPEZANDO COMUNICACIÓN CON VANDOREL"},
    {&gTexto_ExportacaoDadosVandorel, u"EXPORTAÇÃO DE DADOS - VANDOREL", u"EXPORTACIÓN DE DATOS - VANDOREL"},
    {&gTexto_EnvioCopiaSeguranca, u"ENVIO DE CÓPIA DE SEGURANÇA", u"ENVÍO DE COPIA DE SEGURIDAD"},
    {&gTexto_Aguarde, u"AGUARDE.", u"AGUARDE."},
    {&gTexto_BuscaDadosSincronizacao,
     u"Buscando dados de sincronização com a Vandorel.\r\n"
     u"Você pode minimizar essa tela e continuar utilizando normalmente seu Mirel.",
     u"Buscando datos de sincronización con Vandorel.\r\n"
     u"Usted puede minimizar esta pantalla y continuar utilizando normalmente su Mirel."},
    {&gTexto_ConfirmandoRecebimento,
     u"Confirmando recebimento com a Vandorel. Isso pode levar alguns minutos.\r\n"
     u"Se não quiser aguardar pela confirmação, você pode fechar essa tela agora e continuar utilizando normalmente seu Mirel.",
     u"Confirmando recibimiento con Vandorel. Isso puede llevar algunos minutos.\r\n"
     u"Si usted no quiera aguardar por la confirmación, usted puede cerrar esta pantalla ahora y continuar utilizando "
     u"normalmente su Mirel."},
    {&gTexto_LocalizandoServidor, u"Localizando o servidor...", u"Buscando el servidor..."},
    {&gTexto_EstabelecendoConexao, u"Estabelecendo uma conexão...", u"Estableciendo una conexión..."},
    {&gTexto_IniciandoTransferencia, u"Iniciando a transferência...", u"Empezando la transferencia..."},
    {&gTexto_ConcluindoOperacao, u"Concluindo a operação...", u"Concluyendo la operación..."},
    {&gTexto_Enviando, u"Enviando...", u"Enviando..."},
    {&gTexto_EnvioCancelado, u"Envio cancelado.", u"Envío interrumpido."},
    {&gTexto_ProcessoEncerrado, u"Processo encerrado.", u"Proceso finalizado."},
    {&gTexto_ArquivoEnviadoSucesso, u"Arquivo enviado com SUCESSO.", u"Archivo enviado con ÉXITO."},
    {&gTexto_ArquivoNaoEncontrado, u"Arquivo não encontrado na Vandorel.", u"Archivo no encontrado en Vandorel."},
    {&gTexto_ArquivoAguardandoConfirmacao, u"Arquivo enviado.", u"Archivo enviado."},
    {&gTexto_PerdaConexao, u"Perda de conexão com a internet.", u"Perdida de conexión con internet."},
    {&gTexto_EnvioNaoFinalizado, u"Envio não finalizado.", u"Envío no finalizado"},
    {&gTexto_ErroComunicacao, u"Erro na comunicação.", u"Error en la comunicación."},
    {&gMsg_Confirme, u"Confirme", u"Confirme"},
    {&gMsg_SuaCopiaEstaSendoEnviada,
     u"Sua cópia de segurança está sendo enviada para a Vandorel através da internet.\r\n"
     u"Minimize esse aviso, se desejar, e continue a trabalhar normalmente.\r\n"
     u"Você receberá um novo aviso quando o processo de envio for finalizado.",
     u"Su copia de seguridad está siendo enviada para Vandorel por internet.\r\n"
     u"Minimize este aviso, si desear, y continúe a trabajar normalmente.\r\n"
     u"Usted recibirá un nuevo aviso cuando el proceso de envío finalizar."},
    {&gMsg_ErroEnvioArquivo, u"Erro no envio do arquivo.", u"Error en envío del archivo."},
    {&gMsg_ArquivoEnviadoSucesso,
     u"Seu arquivo foi enviado e confirmado pela Vandorel.\r\n"
     u"Você pode fechar essa tela agora e continuar utilizando normalmente seu Mirel.",
     u"Su archivo fue enviado y el recibimiento fue confirmado por Vandorel.\r\n"
     u"Usted puede cerrar esta pantalla ahora y continuar utilizando normalmente su Mirel."},
    {&gMsg_ArquivoNaoEncontrado,
     u"Seu arquivo não foi encontrado pela Vandorel. Por favor, feche esse aviso e tente novamente.",
     u"Su archivo no fue encontrado en Vandorel. Por favor, cierre este aviso y intente nuevamente."},
    {&gMsg_ArquivoAguardandoConfirmacao,
     u"Seu arquivo foi enviado com sucesso, mas não foi possível confirmar o recebimento com a Vandorel.\r\n"
     u"Aguarde a confirmação no seu Mirel em até 24 horas ou entre em contato com a equipe de atendimento da Vandorel.\r\n"
     u"Você pode fechar essa tela agora e continuar utilizando normalmente seu Mirel.",
     u"Su archivo fue enviado con suceso, pero no fue posible confirmar el recibimiento en Vandorel.\r\n"
     u"Aguarde la confirmación en su Mirel en hasta 24 horas o póngase en contacto con el equipo de atención al cliente "
     u"Vandorel.\r\n"
     u"Usted puede cerrar esta pantalla ahora y continuar utilizando normalmente su Mirel."},
    {&gMsg_ConexaoVandorelNaoDisponivel, u"Não foi possível estabelecer comunicação com a Vandorel.",
     u"No fue posible establecer comunicación con Vandorel."},
    {&gMsg_PerdaConexao,
     u"O sistema perdeu a conexão com a internet e não foi possível finalizar o envio.\r\n"
     u"Por favor, restabeleça sua conexão com a internet e realize o processo novamente.",
     u"El sistema perdió la conexión con internet y no fue posible concluir el envío.\r\n"
     u"Por favor, restablece su conexión con internet y haga el proceso nuevamente."},
    {&gMsg_ErroArquivoCorrompido,
     u"Arquivo corrompido no envio.\r\nPor favor, feche esse aviso e tente realizar o envio novamente.",
     u"Archivo corrompido en el envío.\r\nPor favor cierre este aviso y intente hacer el envío nuevamente."},
    {&gMsg_EnvioNaoFinalizado,
     u"Houve um erro durante o envio e a comunicação não foi finalizada.\r\n"
     u"Feche esse aviso e tente novamente ou entre em contato com a equipe de atendimento da Vandorel.",
     u"Hubo un error en el envío y la comunicación no fue finalizada.\r\n"
     u"Cierre este aviso y intente nuevamente o póngase en contacto con el equipo de atención al cliente Vandorel."},
    {&gMsg_EnvioCancelado, u"Você cancelou a comunicação com a Vandorel e o envio NÃO FOI REALIZADO.",
     u"Usted canceló la comunicación con Vandorel y el envío NO FUE REALIZADO."},
    {&gMsg_ErroComunicacao, u"Entre em contato com a Vandorel e informe o erro:",
     u"Póngase en contacto con Vandorel e informe el error:"},
    {&gMsg_ErroHash,
     u"Houve um erro na transferência do arquivo.\r\n"
     u"Feche esse aviso e tente novamente ou entre em contato com a equipe de atendimento da Vandorel.",
     u"Hubo un error en el envío del archivo.\r\n"
     u"Cierre este aviso y intente nuevamente o póngase en contacto con el equipo de atención al cliente Vandorel."},
    {&gMsg_DesejaInterromperEnvio,
     u"Ao interromper essa operação, seu arquivo não será enviado para a Vandorel!\r\n\r\n"
     u"Tem certeza de que deseja CANCELAR o envio?",
     u"Si interrumpir esta operación, su archivo no va ser enviado para Vandorel!\r\n\r\n"
     u"Está cierto que desea CANCELAR el envío?"},
    {&gMsg_DesejaInterromperComunicacao,
     u"Ao interromper essa operação, não haverá sincronização automática de dados com a Vandorel!\r\n\r\n"
     u"Tem certeza de que deseja INTERROMPER a comunicação?",
     u"Si interrumpir esta operación, no habrá sincronización automática de datos con Vandorel!\r\n\r\n"
     u"Está cierto que desea INTERRUMPIR la comunicación?"},
};
}  // namespace

// May be called more than once: each call assigns the strings anew and leaves nothing from the
// language before. It takes no lock, so it belongs on the thread that reads the texts.
void InicializaConstMensagens(int idioma) {
    // A negative number asks for the configured language. With the default -1 and "0" in the file,
    // idioma becomes 0 here and the loop below takes the pt column.
    if (idioma < 0) idioma = getIdioma();
    // Only 0 selects Portuguese; another number, such as 1 or 2, selects Spanish. fromUtf16 copies
    // the literal into the string, so the global does not depend on the table afterwards.
    for (const TTexto& t : kTextos) *t.variavel = QString::fromUtf16(idioma == 0 ? t.pt : t.es);
    // This global has no row in the table and shares the wording of gMsg_ErroEnvioArquivo. The
    // copy must come after the loop; before it, the string would be empty on the first call or in
    // the former language on a later one.
    gTexto_ErroEnvioArquivo = gMsg_ErroEnvioArquivo;
}

