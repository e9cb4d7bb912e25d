#pragma once
// Parlavo's window texts: each in Portuguese and in Spanish, never through the translation
// controller. Sistema.ini [Config] Idioma empty or "0" gives Portuguese, any other value Spanish.
#include <QString>

// 0 Portuguese, 1 Spanish.
int getIdioma();
// Fills every text below in the language given (getIdioma() when -1).
void InicializaConstMensagens(int idioma = -1);

extern QString gtexto_SIM;
extern QString gtexto_NAO;
extern QString gtexto_IniciandoComunicacao;
extern QString gTexto_ExportacaoDadosVandorel;
extern QString gTexto_EnvioCopiaSeguranca;
extern QString gTexto_Aguarde;
extern QString gTexto_BuscaDadosSincronizacao;
extern QString gTexto_ConfirmandoRecebimento;
extern QString gTexto_LocalizandoServidor;
extern QString gTexto_EstabelecendoConexao;
extern QString gTexto_IniciandoTransferencia;
extern QString gTexto_ConcluindoOperacao;
extern QString gTexto_Enviando;
extern QString gTexto_EnvioCancelado;
extern QString gTexto_ProcessoEncerrado;
extern QString gTexto_ArquivoEnviadoSucesso;
extern QString gTexto_ArquivoNaoEncontrado;
extern QString gTexto_ArquivoAguardandoConfirmacao;
extern QString gTexto_PerdaConexao;
extern QString gTexto_EnvioNaoFinalizado;
extern QString gTexto_ErroComunicacao;
extern QString gMsg_Confirme;
extern QString gMsg_SuaCopiaEstaSendoEnviada;
extern QString gMsg_ErroEnvioArquivo;
extern QString gMsg_ArquivoEnviadoSucesso;
extern QString gMsg_ArquivoNaoEncontrado;
extern QString gMsg_ArquivoAguardandoConfirmacao;
extern QString gMsg_ConexaoVandorelNaoDisponivel;
extern QString gMsg_PerdaConexao;
extern QString gMsg_ErroArquivoCorrompido;
extern QString gMsg_EnvioNaoFinalizado;
extern QString gMsg_EnvioCancelado;
extern QString gMsg_ErroComunicacao;
extern QString gMsg_ErroHash;
extern QString gMsg_DesejaInterromperEnvio;
extern QString gMsg_DesejaInterromperComunicacao;
extern QString gTexto_ErroEnvioArquivo;

