-- Written by scripts/gera_esquema.py from the schema inventory. Edit the generator, not this file.

CREATE TABLE evdUsuario (
  cdUsuario INTEGER NOT NULL,
  cdSistema INTEGER,
  nmUsuario VARCHAR(30),
  deSenha VARCHAR(100),
  flCifrada INTEGER,
  flStatus VARCHAR(1),
  flAtivo VARCHAR(1) DEFAULT 'S',
  email VARCHAR(30),
  cdEmpresa INTEGER,
  flLogado VARCHAR(1),
  dtUltimoAcesso TIMESTAMP,
  nuComputador VARCHAR(100),
  nmWinUser VARCHAR(100),
  CONSTRAINT PK_EVDUSUARIO PRIMARY KEY (cdUsuario)
);

CREATE TABLE evdItemAcesso (
  cdItemAcesso INTEGER NOT NULL,
  cdSistema INTEGER,
  cdItemPai INTEGER,
  deItemAcesso VARCHAR(100),
  cdControle INTEGER,
  flExclusivoSuper VARCHAR(1),
  nmItemAcesso VARCHAR(100),
  flTipoItemAcesso VARCHAR(1),
  nmTelaBotaoSearch VARCHAR(100),
  CONSTRAINT PK_EVDITEMACESSO PRIMARY KEY (cdItemAcesso)
);

CREATE TABLE evdAcessoUsuario (
  cdUsuario INTEGER NOT NULL,
  cdItemAcesso INTEGER NOT NULL,
  flPermissao VARCHAR(1),
  CONSTRAINT PK_EVDACESSOUSUARIO PRIMARY KEY (cdUsuario, cdItemAcesso)
);

CREATE TABLE evdLog (
  cdLog INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdUsuario INTEGER,
  flOperacao VARCHAR(1),
  nmForm VARCHAR(100),
  nmTabela VARCHAR(100),
  ValorPK VARCHAR(100),
  GuidPK VARCHAR(100),
  dtRegistro TIMESTAMP,
  deInfo VARCHAR(255),
  nuRelease VARCHAR(100),
  CONSTRAINT PK_EVDLOG PRIMARY KEY (cdLog)
);

CREATE TABLE EVDUSUARIOCONEXAOBD (
  IDCONEXAOBD INTEGER NOT NULL,
  CDUSUARIO INTEGER,
  DTCONEXAOBDSAIDA TIMESTAMP,
  CONSTRAINT PK_EVDUSUARIOCONEXAOBD PRIMARY KEY (IDCONEXAOBD)
);

CREATE TABLE EVDLOGPERFORMANCE (
  cdlogperformance INTEGER NOT NULL,
  cdusuario INTEGER,
  cdempresa INTEGER,
  cdrelatorio INTEGER,
  duracaomilisegundos BIGINT,
  dtregistro VARCHAR(19),
  nuusuarioslogados INTEGER,
  nmrelatorio VARCHAR(100),
  nmarquivortm VARCHAR(100),
  defiltro VARCHAR(100),
  tpbancodados VARCHAR(100),
  flenviadoorbis VARCHAR(1) DEFAULT 'N',
  nurelease VARCHAR(100),
  CONSTRAINT PK_EVDLOGPERFORMANCE PRIMARY KEY (cdlogperformance)
);

CREATE TABLE evdEntidade (
  cdEntidade INTEGER NOT NULL,
  nmEntidade VARCHAR(60),
  nmFantasia VARCHAR(50),
  Endereco VARCHAR(60),
  Bairro VARCHAR(24),
  Complemento VARCHAR(50),
  cdMunicipio INTEGER,
  Cep VARCHAR(10),
  CaixaPostal VARCHAR(5),
  flTipoPessoa VARCHAR(1),
  CgcCpf VARCHAR(19),
  InscEstadual VARCHAR(16),
  FoneComercial VARCHAR(16),
  FoneCelular VARCHAR(16),
  FoneResidencial VARCHAR(16),
  Fax VARCHAR(16),
  Email VARCHAR(56),
  HomePage VARCHAR(56),
  Observacao BLOB SUB_TYPE TEXT,
  flSituacao VARCHAR(1),
  cdProcedencia INTEGER,
  flIntegradora VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EVDENTIDADE PRIMARY KEY (cdEntidade)
);

CREATE TABLE emrEmpresa (
  cdEmpresa INTEGER NOT NULL,
  nmEmpresa VARCHAR(60),
  nmProprietario VARCHAR(100),
  nmResponsavelTecnico VARCHAR(100),
  nmCRMV VARCHAR(100),
  nmOrgaoEstadual VARCHAR(100),
  nmGeoreferenciamento VARCHAR(100),
  nmResponsavelTecnicoOutro VARCHAR(100),
  cdMunicipio INTEGER,
  flResponsavelBoletim INTEGER,
  flSPS VARCHAR(1),
  flReproducao VARCHAR(1),
  flMaternidade VARCHAR(1),
  flPreCreche VARCHAR(1),
  flCreche VARCHAR(1),
  flRecria VARCHAR(1),
  flTerminacao VARCHAR(1),
  flAvaliacao VARCHAR(1),
  flNuMontas INTEGER,
  flNuIntervaloMontas INTEGER,
  flPesoMatriz VARCHAR(1),
  flEspessuraToucinhoMatriz VARCHAR(1),
  flScoreCorporalMatriz VARCHAR(1),
  flCoberturaLactacao VARCHAR(1),
  flControleMaternidade VARCHAR(1),
  flFuncHora VARCHAR(1),
  flLeitoesBaixaViabilidade VARCHAR(1),
  flTipificacaoCarcaca VARCHAR(1),
  nuDiasBanda VARCHAR(10),
  daBaseBanda DATE,
  flPesoLeitoesParto VARCHAR(1),
  flPesoLeitoesDesmame VARCHAR(1),
  flLocalizacao VARCHAR(1) DEFAULT 'N',
  flHospital VARCHAR(1),
  flTipoCalculoConsumoRacao VARCHAR(1),
  flId1 VARCHAR(1),
  flId2 VARCHAR(1),
  flDigitacaoMatriz VARCHAR(1),
  flNome1 VARCHAR(1),
  flNome2 VARCHAR(1),
  flNome3 VARCHAR(1),
  flNome4 VARCHAR(1),
  flLoteDesmSemana VARCHAR(1),
  flLoteDesmTipo VARCHAR(1),
  flLoteDesmAno INTEGER,
  flCalendario VARCHAR(1),
  flSemana1Ano VARCHAR(1),
  flInicioSemana VARCHAR(1),
  flVendeVacinaMedicamento VARCHAR(1),
  flVendeMaterial VARCHAR(1),
  flProducaoRacaoPeloConsumo VARCHAR(1),
  flConsumoRacaoPelaCompra VARCHAR(1),
  flConsumoVacinaPelaCompra VARCHAR(1),
  flConsumoMaterialPelaCompra VARCHAR(1),
  flParticipaRanking VARCHAR(1),
  flUtilizaEnqueteNorvia VARCHAR(1),
  flUtilizaExportadorNorviaQalvi VARCHAR(1),
  flUtilizaExportadorOsmarin VARCHAR(1),
  flUtilizaExportSaidaPlantel VARCHAR(1),
  CodigoIntegradora VARCHAR(100),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMREMPRESA PRIMARY KEY (cdEmpresa)
);

CREATE TABLE emrMetaSuino (
  cdMetaSuino INTEGER NOT NULL,
  cdEmpresa INTEGER,
  flUtilizaCorMetaMirel VARCHAR(1),
  CorAcimaMeta INTEGER,
  CorAbaixoMeta INTEGER,
  peRepeticaoCio_R DOUBLE PRECISION,
  peAborto_R DOUBLE PRECISION,
  peFalsaPrenhez_R DOUBLE PRECISION,
  peMortalidade_R DOUBLE PRECISION,
  peReposicao_R DOUBLE PRECISION,
  peDescarte_R DOUBLE PRECISION,
  peDescarteGest_R DOUBLE PRECISION,
  peMortalidadeGest_R DOUBLE PRECISION,
  peFemeaCoberta_R DOUBLE PRECISION,
  peParicao_R DOUBLE PRECISION,
  PartoFemeaAno_R DOUBLE PRECISION,
  DesmamadoFemeaAno_R DOUBLE PRECISION,
  IDCio_R DOUBLE PRECISION,
  IDCobertura_R DOUBLE PRECISION,
  DNP_R DOUBLE PRECISION,
  DiasGestacao_R DOUBLE PRECISION,
  DiasLactacao_R DOUBLE PRECISION,
  nuCoberturaSemana_R DOUBLE PRECISION,
  IdadeSelecaoLeitoa_R DOUBLE PRECISION,
  IdadeCoberturaLeitoa_R DOUBLE PRECISION,
  nuMatrizesAtivas_R DOUBLE PRECISION,
  nuLeitoas_R DOUBLE PRECISION,
  TempoMachoGranja_R DOUBLE PRECISION,
  PesoMedioMatriz_R DOUBLE PRECISION,
  PesoMedioMacho_R DOUBLE PRECISION,
  PesoMedioLeitoa_R DOUBLE PRECISION,
  TotalNascidoVivo_M DOUBLE PRECISION,
  TotalNascido_M DOUBLE PRECISION,
  TotalDesmamado_M DOUBLE PRECISION,
  peNatimorto_M DOUBLE PRECISION,
  peMumificado_M DOUBLE PRECISION,
  peMortoAoNascer_M DOUBLE PRECISION,
  peMortalidade_M DOUBLE PRECISION,
  PesoLeitaoNascimento_M DOUBLE PRECISION,
  PesoLeitaoDesmame_M DOUBLE PRECISION,
  GPD_M DOUBLE PRECISION,
  IdadeDesmame_M DOUBLE PRECISION,
  nuLeitoesDesmamados_M DOUBLE PRECISION,
  IdadeSaida_PC DOUBLE PRECISION,
  IdadeSaida_C DOUBLE PRECISION,
  IdadeSaida_RC DOUBLE PRECISION,
  IdadeSaida_T DOUBLE PRECISION,
  PesoSaida_PC DOUBLE PRECISION,
  PesoSaida_C DOUBLE PRECISION,
  PesoSaida_RC DOUBLE PRECISION,
  PesoSaida_T DOUBLE PRECISION,
  GPD_PC DOUBLE PRECISION,
  GPD_C DOUBLE PRECISION,
  GPD_RC DOUBLE PRECISION,
  GPD_T DOUBLE PRECISION,
  Conversao_PC DOUBLE PRECISION,
  Conversao_C DOUBLE PRECISION,
  Conversao_RC DOUBLE PRECISION,
  Conversao_T DOUBLE PRECISION,
  peMortalidade_PC DOUBLE PRECISION,
  peMortalidade_C DOUBLE PRECISION,
  peMortalidade_RC DOUBLE PRECISION,
  peMortalidade_T DOUBLE PRECISION,
  nuLeitoesVendidos_PC DOUBLE PRECISION,
  nuLeitoesVendidos_C DOUBLE PRECISION,
  nuLeitoesVendidos_RC DOUBLE PRECISION,
  nuLeitoesVendidos_T DOUBLE PRECISION,
  GPDAcumulado_PC DOUBLE PRECISION,
  GPDAcumulado_C DOUBLE PRECISION,
  GPDAcumulado_RC DOUBLE PRECISION,
  GPDAcumulado_T DOUBLE PRECISION,
  ConversaoAcumulada_PC DOUBLE PRECISION,
  ConversaoAcumulada_C DOUBLE PRECISION,
  ConversaoAcumulada_RC DOUBLE PRECISION,
  ConversaoAcumulada_T DOUBLE PRECISION,
  IdadeConv_PC DOUBLE PRECISION,
  IdadeConv_C DOUBLE PRECISION,
  IdadeConv_RC DOUBLE PRECISION,
  IdadeConv_T DOUBLE PRECISION,
  PesoProjecaoConv_PC DOUBLE PRECISION,
  PesoProjecaoConv_C DOUBLE PRECISION,
  PesoProjecaoConv_RC DOUBLE PRECISION,
  PesoProjecaoConv_T DOUBLE PRECISION,
  DescontoConv_PC DOUBLE PRECISION,
  DescontoConv_C DOUBLE PRECISION,
  DescontoConv_RC DOUBLE PRECISION,
  DescontoConv_T DOUBLE PRECISION,
  peTipificacao_T DOUBLE PRECISION,
  peBonificacao_T DOUBLE PRECISION,
  peTipificacao_C DOUBLE PRECISION,
  peBonificacao_C DOUBLE PRECISION,
  CONSTRAINT PK_EMRMETASUINO PRIMARY KEY (cdMetaSuino)
);

CREATE TABLE emrParamValidacao (
  cdParamValidacao INTEGER NOT NULL,
  nmTela VARCHAR(100),
  cdFase INTEGER,
  nmCampo VARCHAR(100),
  minPermitido DOUBLE PRECISION,
  maxPermitido DOUBLE PRECISION,
  minAceitavel DOUBLE PRECISION,
  maxAceitavel DOUBLE PRECISION,
  minPermitidoKoralt DOUBLE PRECISION,
  maxPermitidoKoralt DOUBLE PRECISION,
  CONSTRAINT PK_EMRPARAMVALIDACAO PRIMARY KEY (cdParamValidacao)
);

CREATE TABLE emrConfig (
  IDREGISTRO INTEGER DEFAULT 1 NOT NULL,
  flEmpresaGlobalVisivel VARCHAR(1),
  flPainelVisivel VARCHAR(1),
  nuSerie VARCHAR(255),
  nuCasasDecVlCompraVacina INTEGER,
  nuCasasDecQtCompraVacina INTEGER,
  nuCasasDecVlVendaVacina INTEGER,
  nuCasasDecQtVendaVacina INTEGER,
  nuCasasDecVlCompraMaterial INTEGER,
  flTipoBloqueio INTEGER,
  tpUsuarioBloqueio INTEGER,
  nuDiasDeBloqueio INTEGER,
  FLLoginADWindows VARCHAR(1),
  dtUltimoBackup DATE,
  dtUltimaAtualizacao DATE,
  FLBDMANUTENCAO VARCHAR(1),
  DTBDMANUTENCAO TIMESTAMP,
  NOMECOMPUTADORMANUTENCAO VARCHAR(100),
  USUARIOCOMPUTADORMANUTENCAO VARCHAR(100),
  flIdioma INTEGER,
  flquillet VARCHAR(1),
  CONSTRAINT PK_EMRCONFIG PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrConfigIntegradora (
  nmIntegradora VARCHAR(100) NOT NULL,
  DataScript DATE,
  flExportarDados VARCHAR(1),
  nmExportador VARCHAR(100),
  nmItemMenu VARCHAR(100),
  CONSTRAINT PK_EMRCONFIGINTEGRADORA PRIMARY KEY (nmIntegradora)
);

CREATE TABLE emrControleTelasIntegradora (
  nmTela VARCHAR(100) NOT NULL,
  flPermiteInclusaoSuper VARCHAR(1),
  flPermiteAlteracaoSuper VARCHAR(1),
  flPermiteInclusaoUsuario VARCHAR(1),
  flPermiteAlteracaoUsuario VARCHAR(1),
  cdFaixaIntegradoraInicial INTEGER,
  cdFaixaIntegradoraFinal INTEGER,
  CONSTRAINT PK_EMRCONTROLETELASINTEGRADORA PRIMARY KEY (nmTela)
);

CREATE TABLE emrRelease (
  IDREGISTRO INTEGER DEFAULT 1 NOT NULL,
  DataScript DATE,
  nuRelease VARCHAR(100),
  CONSTRAINT PK_EMRRELEASE PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrChecagensGranja (
  cdChecagensGranja INTEGER NOT NULL,
  cdEmpresa INTEGER,
  flMarras VARCHAR(1),
  flVazias VARCHAR(1),
  flGestantes VARCHAR(1),
  flLactantes VARCHAR(1),
  flDescartadas VARCHAR(1),
  flDescartados VARCHAR(1),
  flReprodutoresParados VARCHAR(1),
  flSaidaLotes VARCHAR(1),
  flEstoqueIngrediente VARCHAR(1),
  flEstoqueRacao VARCHAR(1),
  flEstoqueVacina VARCHAR(1),
  flEstoqueMaterial VARCHAR(1),
  IdadeMarra INTEGER,
  nuDiasVazia INTEGER,
  nuDiasGestante INTEGER,
  nuDiasLactante INTEGER,
  nuDiasDescartada INTEGER,
  nuDiasDescartado INTEGER,
  nuDiasParado INTEGER,
  nuDiasSaidaLote INTEGER,
  CONSTRAINT PK_EMRCHECAGENSGRANJA PRIMARY KEY (cdChecagensGranja)
);

CREATE TABLE emrContaRateioFase (
  cdConta INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  rateioReproducao DOUBLE PRECISION,
  rateioMaternidade DOUBLE PRECISION,
  rateioPreCreche DOUBLE PRECISION,
  rateioCreche DOUBLE PRECISION,
  rateioRecria DOUBLE PRECISION,
  rateioTerminacao DOUBLE PRECISION,
  CONSTRAINT PK_EMRCONTARATEIOFASE PRIMARY KEY (cdConta, cdEmpresa)
);

CREATE TABLE emrFase (
  cdFase INTEGER NOT NULL,
  nmFase VARCHAR(100),
  CONSTRAINT PK_EMRFASE PRIMARY KEY (cdFase)
);

CREATE TABLE emrLote (
  cdLote INTEGER NOT NULL,
  cdEmpresa INTEGER,
  nmLote VARCHAR(30),
  Obs VARCHAR(30),
  flSituacao VARCHAR(1),
  flSituacao2 VARCHAR(1),
  cdEntidade INTEGER,
  dtMediaNascimento DATE,
  dtMediaNascimento2 DATE,
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRLOTE PRIMARY KEY (cdLote)
);

CREATE TABLE emrSala (
  cdSala INTEGER NOT NULL,
  nuSala INTEGER,
  nmSala VARCHAR(100),
  cdEmpresa INTEGER,
  cdFase INTEGER,
  nuBaias INTEGER,
  CONSTRAINT PK_EMRSALA PRIMARY KEY (cdSala)
);

CREATE TABLE emrRaca (
  cdRaca INTEGER NOT NULL,
  nmRaca VARCHAR(30),
  flSituacao VARCHAR(1),
  Letra VARCHAR(100),
  flIntegradora VARCHAR(1),
  siglaAssuvel VARCHAR(100),
  codMarca INTEGER,
  cdMarcaAssuvel INTEGER,
  siglaProduto VARCHAR(100),
  cdMarcaGaldren INTEGER,
  cdBDPorcRaca VARCHAR(20),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRRACA PRIMARY KEY (cdRaca)
);

CREATE TABLE emrCausa (
  cdCausa INTEGER NOT NULL,
  nmCausa VARCHAR(60),
  flDescarteProblemaReprodutivo VARCHAR(1),
  flMarra VARCHAR(1),
  flMatriz VARCHAR(1),
  flReprodutor VARCHAR(1),
  flLeitaoLactante VARCHAR(1),
  flLeitao VARCHAR(1),
  flTerminado VARCHAR(1),
  flSituacao VARCHAR(1),
  flIntegradora VARCHAR(1),
  cdBDPorcCausaLeitao VARCHAR(20),
  cdBDPorcCausaReprod VARCHAR(20),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRCAUSA PRIMARY KEY (cdCausa)
);

CREATE TABLE emrCausaOcorrencia (
  cdCausaOcorrencia INTEGER NOT NULL,
  cdCausa INTEGER,
  cdTipoOcorrencia INTEGER,
  CONSTRAINT PK_EMRCAUSAOCORRENCIA PRIMARY KEY (cdCausaOcorrencia)
);

CREATE TABLE emrTipoOcorrencia (
  cdTipoOcorrencia INTEGER NOT NULL,
  nmTipoOcorrencia VARCHAR(100),
  flSituacao VARCHAR(1),
  flEstadoReprodutivo VARCHAR(1),
  Prioridade INTEGER,
  CONSTRAINT PK_EMRTIPOOCORRENCIA PRIMARY KEY (cdTipoOcorrencia)
);

CREATE TABLE emrTipoParto (
  cdTipoParto INTEGER NOT NULL,
  nmTipoParto VARCHAR(100),
  CONSTRAINT PK_EMRTIPOPARTO PRIMARY KEY (cdTipoParto)
);

CREATE TABLE emrFuncionario (
  cdFuncionario INTEGER NOT NULL,
  cdEmpresa INTEGER,
  nmFuncionario VARCHAR(30),
  vlSalario DOUBLE PRECISION,
  peEncargo DOUBLE PRECISION,
  hrTrabalhoDia TIMESTAMP,
  flAtivo VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRFUNCIONARIO PRIMARY KEY (cdFuncionario)
);

CREATE TABLE emrFuncionarioRateioFase (
  cdFuncionarioRateioFase INTEGER NOT NULL,
  cdFuncionario INTEGER,
  cdFase INTEGER,
  Rateio DOUBLE PRECISION,
  CONSTRAINT PK_EMRFUNCIONARIORATEIOFASE PRIMARY KEY (cdFuncionarioRateioFase)
);

CREATE TABLE emrInstalacao (
  cdInstalacao INTEGER NOT NULL,
  cdEmpresa INTEGER,
  nmInstalacao VARCHAR(30),
  flTipo VARCHAR(1),
  vlInstalacao DOUBLE PRECISION,
  VidaUtil INTEGER,
  Quantidade INTEGER,
  dtInicio DATE,
  CONSTRAINT PK_EMRINSTALACAO PRIMARY KEY (cdInstalacao)
);

CREATE TABLE emrAgenda (
  cdAgenda INTEGER NOT NULL,
  cdEmpresa INTEGER,
  dtRegistro DATE,
  dtAgenda DATE,
  DiaDoMes INTEGER,
  DiaDaSemana INTEGER,
  Compromisso VARCHAR(125),
  flCompromissoFixo VARCHAR(1),
  CONSTRAINT PK_EMRAGENDA PRIMARY KEY (cdAgenda)
);

CREATE TABLE emrDatas (
  data DATE NOT NULL,
  semcom1 INTEGER,
  semcom2 INTEGER,
  semcom3 INTEGER,
  semcom4 INTEGER,
  semcom5 INTEGER,
  semcom6 INTEGER,
  semcom7 INTEGER,
  semdia1 INTEGER,
  semdia2 INTEGER,
  semdia3 INTEGER,
  semdia4 INTEGER,
  semdia5 INTEGER,
  semdia6 INTEGER,
  semdia7 INTEGER,
  flSemAtualizada INTEGER DEFAULT 1,
  CONSTRAINT PK_EMRDATAS PRIMARY KEY (data)
);

CREATE TABLE emrDias (
  Mes INTEGER NOT NULL,
  Dia INTEGER NOT NULL,
  CONSTRAINT PK_EMRDIAS PRIMARY KEY (Mes, Dia)
);

CREATE TABLE emrGrupoCobertura (
  cdGrupoCobertura INTEGER NOT NULL,
  nmGrupoCobertura VARCHAR(10),
  Obs VARCHAR(30),
  cdEmpresa INTEGER,
  CONSTRAINT PK_EMRGRUPOCOBERTURA PRIMARY KEY (cdGrupoCobertura)
);

CREATE TABLE emrTarefaPlanilhaTrabalho (
  cdTarefaPlanilhaTrabalho INTEGER NOT NULL,
  nmTarefa VARCHAR(60),
  flQuantidade VARCHAR(1),
  flLeitoa VARCHAR(1),
  flGestante VARCHAR(1),
  flVazia VARCHAR(1),
  flLactante VARCHAR(1),
  flLeitao VARCHAR(1),
  flReproducao VARCHAR(1),
  flMaternidade VARCHAR(1),
  flPreCreche VARCHAR(1),
  flCreche VARCHAR(1),
  flRecria VARCHAR(1),
  flTerminacao VARCHAR(1),
  CONSTRAINT PK_EMRTAREFAPLANILHATRABALHO PRIMARY KEY (cdTarefaPlanilhaTrabalho)
);

CREATE TABLE emrTarefaTipoAnimal (
  cdTarefaTipoAnimal INTEGER NOT NULL,
  cdFase INTEGER,
  flAnimal VARCHAR(1),
  nmIntervalo VARCHAR(30),
  unidade VARCHAR(10),
  CONSTRAINT PK_EMRTAREFATIPOANIMAL PRIMARY KEY (cdTarefaTipoAnimal)
);

CREATE TABLE emrPlanilhaTrabalho (
  cdPlanilhaTrabalho INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdTarefaPlanilhaTrabalho INTEGER,
  cdFase INTEGER,
  Inicio INTEGER,
  Fim INTEGER,
  Quantidade DOUBLE PRECISION,
  Obs VARCHAR(60),
  flAnimal VARCHAR(2),
  cdRacao INTEGER,
  cdVacina INTEGER,
  Unidade VARCHAR(100),
  flIdadeMediaLeitao VARCHAR(1),
  flDiasGranjaMarra VARCHAR(1),
  flMostrar VARCHAR(1) DEFAULT 'S',
  CONSTRAINT PK_EMRPLANILHATRABALHO PRIMARY KEY (cdPlanilhaTrabalho)
);

CREATE TABLE emrPlanilhaTrabalhoSemana (
  cdPlanilhaTrabalhoSemana INTEGER NOT NULL,
  cdEmpresa INTEGER,
  flTipo VARCHAR(1),
  Periodo INTEGER,
  Semana INTEGER,
  CONSTRAINT PK_EMRPLANILHATRABALHOSEMANA PRIMARY KEY (cdPlanilhaTrabalhoSemana)
);

CREATE TABLE emrEstoqueMatrizSituacaoIdeal (
  cdEstoqueMatrizSituacaoIdeal INTEGER NOT NULL,
  Ciclo VARCHAR(50),
  peIdeal DOUBLE PRECISION,
  CONSTRAINT PK_EMRESTOQUEMATRIZSITUACAOIDEA PRIMARY KEY (cdEstoqueMatrizSituacaoIdeal)
);

CREATE TABLE emrMatriz (
  cdMatriz INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdEntidade INTEGER,
  cdRaca INTEGER,
  Id1 VARCHAR(16),
  Id2 VARCHAR(12),
  dtNascimento DATE,
  dtEntrada DATE,
  PesoEntrada DOUBLE PRECISION,
  vlCompra DOUBLE PRECISION,
  nuCiclos INTEGER,
  CicloEntrada INTEGER,
  flEstadoReprodutivo VARCHAR(1),
  flSituacao VARCHAR(1),
  flMaeDeLeite VARCHAR(1),
  flMotivoEntrada VARCHAR(1),
  cdNota INTEGER,
  dtRegistro TIMESTAMP,
  Obs VARCHAR(60),
  flCompraGestante VARCHAR(1),
  dtCobertCompra DATE,
  cdSala INTEGER,
  nuBaia VARCHAR(10),
  dtPrimeiraCobertura DATE,
  cdMovAnimais INTEGER,
  flPreDescarte VARCHAR(1),
  flLactanteCoberta VARCHAR(1),
  dtSaida DATE,
  PesoSaida DOUBLE PRECISION,
  vlVenda DOUBLE PRECISION,
  flDescarte VARCHAR(1),
  PBB VARCHAR(100),
  Nome VARCHAR(100),
  nuTetasE INTEGER,
  nuTetasD INTEGER,
  cdLeitao INTEGER,
  IDPai VARCHAR(100),
  IDMae VARCHAR(100),
  NomePai VARCHAR(100),
  NomeMae VARCHAR(100),
  CodPaisNascimento VARCHAR(100),
  CodGranjaNascimento VARCHAR(100),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRMATRIZ PRIMARY KEY (cdMatriz)
);

CREATE TABLE emrReprodutor (
  cdReprodutor INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdEntidade INTEGER,
  cdRaca INTEGER,
  Id1 VARCHAR(16),
  Id2 VARCHAR(12),
  dtEntrada DATE,
  dtNascimento DATE,
  PesoEntrada DOUBLE PRECISION,
  vlCompra DOUBLE PRECISION,
  flSituacao VARCHAR(1),
  dtSaida DATE,
  flEhSemen VARCHAR(1),
  flUtilizadoEmInseminacao VARCHAR(1),
  flUtilizadoEmMontaNatural VARCHAR(1),
  flRufiao VARCHAR(1),
  cdNota INTEGER,
  dtRegistro TIMESTAMP,
  cdMovAnimais INTEGER,
  flPreDescarte VARCHAR(1),
  PesoSaida DOUBLE PRECISION,
  vlVenda DOUBLE PRECISION,
  flDescarte VARCHAR(1),
  nmAfixo VARCHAR(100),
  PBB VARCHAR(100),
  Nome VARCHAR(100),
  nuTetasE INTEGER,
  nuTetasD INTEGER,
  cdLeitao INTEGER,
  IDPai VARCHAR(100),
  IDMae VARCHAR(100),
  NomePai VARCHAR(100),
  NomeMae VARCHAR(100),
  CodPaisNascimento VARCHAR(100),
  CodGranjaNascimento VARCHAR(100),
  flTipoSemen VARCHAR(1),
  flMachoEmprestado VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRREPRODUTOR PRIMARY KEY (cdReprodutor)
);

CREATE TABLE emrCobertura (
  cdCobertura INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdMatriz INTEGER,
  Ciclo INTEGER,
  cdReprodutor INTEGER,
  cdFuncionario INTEGER,
  dtRegistro TIMESTAMP,
  dtCobertura DATE,
  horaCobertura TIMESTAMP,
  flMaeDeLeite VARCHAR(1),
  IDCobertura INTEGER,
  PesoMatriz DOUBLE PRECISION,
  EspessuraToucinhoMatriz DOUBLE PRECISION,
  ScoreCorporal DOUBLE PRECISION,
  flInseminacao VARCHAR(1),
  Obs VARCHAR(255),
  flCobertaNaLactacao VARCHAR(1),
  cdSala INTEGER,
  nuBaia VARCHAR(10),
  flCompraGestante VARCHAR(1),
  cdGrupoCobertura INTEGER,
  cdCruzamento INTEGER,
  nuComunicado VARCHAR(100),
  flPalm VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRCOBERTURA PRIMARY KEY (cdCobertura)
);

CREATE TABLE emrMonta (
  cdMonta INTEGER NOT NULL,
  cdCobertura INTEGER,
  cdReprodutor INTEGER,
  cdFuncionario INTEGER,
  dtMonta DATE,
  horaMonta TIMESTAMP,
  flInseminacao VARCHAR(1),
  nuMonta INTEGER,
  dtRegistro TIMESTAMP,
  cdEmpresa INTEGER,
  CONSTRAINT PK_EMRMONTA PRIMARY KEY (cdMonta)
);

CREATE TABLE emrParto (
  cdParto INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdMovAnimais INTEGER,
  cdFuncionario INTEGER,
  cdSala INTEGER,
  nuBaia VARCHAR(10),
  cdTipoParto INTEGER,
  cdMatriz INTEGER,
  dtRegistro TIMESTAMP,
  dtInicioParto DATE,
  dtFimParto DATE,
  horaInicioParto TIMESTAMP,
  horaFimParto TIMESTAMP,
  PesoMatriz DOUBLE PRECISION,
  EspessuraToucinhoMatriz DOUBLE PRECISION,
  ScoreCorporal DOUBLE PRECISION,
  PesoLeitegada DOUBLE PRECISION,
  nuMumificado INTEGER,
  nuNatimorto INTEGER,
  nuMortoAoNascer INTEGER,
  nuVivo INTEGER,
  nuDoado INTEGER,
  nuRecebido INTEGER,
  nuLeitoesAbaixo INTEGER,
  nuLeitoesEntre INTEGER,
  nuLeitoesAcima INTEGER,
  Obs VARCHAR(255),
  cdCobertura INTEGER,
  PesoMedioNascimento DOUBLE PRECISION,
  dtMediaNascimento DATE,
  Ciclo INTEGER,
  flPalm VARCHAR(1),
  nuComunicadoNascimento VARCHAR(100),
  nuFemea INTEGER,
  nuMacho INTEGER,
  cdHistLoteAssuvel INTEGER,
  cdLote INTEGER,
  flIdentificacao VARCHAR(1),
  flLeitegadaAbate VARCHAR(1),
  GUID VARCHAR(38),
  Duracao COMPUTED BY (CASE WHEN dtInicioParto IS NULL OR dtFimParto IS NULL OR horaInicioParto IS NULL OR horaFimParto IS NULL THEN NULL ELSE (DATEDIFF(MINUTE FROM dtInicioParto + CAST(horaInicioParto AS TIME) TO dtFimParto + CAST(horaFimParto AS TIME)) / 60) || ':' || LPAD(MOD(DATEDIFF(MINUTE FROM dtInicioParto + CAST(horaInicioParto AS TIME) TO dtFimParto + CAST(horaFimParto AS TIME)), 60), 2, '0') END),
  CONSTRAINT PK_EMRPARTO PRIMARY KEY (cdParto)
);

CREATE TABLE emrDesmame (
  cdDesmame INTEGER NOT NULL,
  cdMovAnimais INTEGER,
  cdEmpresa INTEGER,
  cdMatriz INTEGER,
  cdLote INTEGER,
  dtRegistro TIMESTAMP,
  dtDesmame DATE,
  nuDesmamado INTEGER,
  nuDesclassificado INTEGER,
  nuRecebido INTEGER,
  nuDoado INTEGER,
  nuMorto INTEGER,
  PesoLeitegada DOUBLE PRECISION,
  PesoMatriz DOUBLE PRECISION,
  EspessuraToucinhoMatriz DOUBLE PRECISION,
  ScoreCorporal DOUBLE PRECISION,
  Obs VARCHAR(255),
  cdCobertura INTEGER,
  flDesmameParcial VARCHAR(1),
  Ciclo INTEGER,
  flGeradoAutomaticamente VARCHAR(1),
  cdSala INTEGER,
  nuBaia VARCHAR(10),
  flPalm VARCHAR(1),
  cdFuncionario INTEGER,
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRDESMAME PRIMARY KEY (cdDesmame)
);

CREATE TABLE emrMovMaternidade (
  cdMovMaternidade INTEGER NOT NULL,
  dtRegistro TIMESTAMP,
  dtMovimentacao DATE,
  cdPartoOrigem INTEGER,
  cdPartoDestino INTEGER,
  qtAnimais INTEGER,
  flMaeDeLeite VARCHAR(1),
  cdEmpresa INTEGER,
  dtMediaNascimento DATE,
  PesoMedioNascimento DOUBLE PRECISION,
  cdDesmame INTEGER,
  Peso DOUBLE PRECISION,
  flPalm VARCHAR(1),
  ListaLeitoes VARCHAR(2000),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRMOVMATERNIDADE PRIMARY KEY (cdMovMaternidade)
);

CREATE TABLE emrMovAnimais (
  cdMovAnimais INTEGER NOT NULL,
  cdMovAnimais2 INTEGER,
  cdRelacionado INTEGER,
  cdEmpresa INTEGER,
  cdFase INTEGER,
  cdLote INTEGER,
  cdLote2 INTEGER,
  cdSalaLote INTEGER,
  cdSalaLote2 INTEGER,
  flTipo VARCHAR(1),
  flTipoVenda VARCHAR(1),
  dtMovimentacao DATE,
  dtRegistro TIMESTAMP,
  qtAnimais INTEGER,
  Peso DOUBLE PRECISION,
  Valor DOUBLE PRECISION,
  dtNascimento DATE,
  cdCausa INTEGER,
  cdEntidade INTEGER,
  cdNota INTEGER,
  cdGranja INTEGER,
  cdCargaAnimal INTEGER,
  qtAnimaisPosAbate INTEGER,
  cdFuncionario INTEGER,
  Hora TIMESTAMP,
  flPalm VARCHAR(1),
  observacao VARCHAR(100),
  flTipoVendaMult VARCHAR(2),
  destinoSelecaoMult VARCHAR(100),
  gtaSelecaoMult VARCHAR(100),
  ListaLeitoes VARCHAR(2000),
  nuBaia VARCHAR(10),
  flRegistroPeso VARCHAR(1),
  flAcertoMaternidadeVandorel VARCHAR(1),
  flExportadoIntegradora VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRMOVANIMAIS PRIMARY KEY (cdMovAnimais)
);

CREATE TABLE emrOcorrencia (
  cdOcorrencia INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdTipoOcorrencia INTEGER,
  cdMatriz INTEGER,
  cdReprodutor INTEGER,
  dtRegistro TIMESTAMP,
  dtOcorrencia DATE,
  flAnimal VARCHAR(1),
  cdCobertura INTEGER,
  cdCausa INTEGER,
  flPalm VARCHAR(1),
  flGeradoAutomatico VARCHAR(1),
  cdPerdaReprodRelacionada INTEGER,
  cdCoberturaRelacionada INTEGER,
  CioMarra INTEGER,
  Obs VARCHAR(60),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMROCORRENCIA PRIMARY KEY (cdOcorrencia)
);

CREATE TABLE emrVenda (
  cdVenda INTEGER NOT NULL,
  cdMatriz INTEGER,
  cdReprodutor INTEGER,
  dtRegistro TIMESTAMP,
  dtVenda DATE,
  flAnimal VARCHAR(1),
  PesoSaida DOUBLE PRECISION,
  cdEntidade INTEGER,
  cdOcorrencia INTEGER,
  cdEmpresa INTEGER,
  cdCausa INTEGER,
  Valor DOUBLE PRECISION,
  cdNota INTEGER,
  cdCargaAnimal INTEGER,
  flTipo VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRVENDA PRIMARY KEY (cdVenda)
);

CREATE TABLE emrCargaAnimal (
  cdCargaAnimal INTEGER NOT NULL,
  vlTotal DOUBLE PRECISION,
  qtPesoTotal DOUBLE PRECISION,
  GTA VARCHAR(100),
  dtGTA DATE,
  dtCarregamento DATE,
  dtRetiradaRacao DATE,
  hrRetiradaRacao TIMESTAMP,
  PesoCarcacas DOUBLE PRECISION,
  PercCarneMagra DOUBLE PRECISION,
  PercBonificacao DOUBLE PRECISION,
  vlEspToucinho DOUBLE PRECISION,
  cdEmpresa INTEGER,
  CONSTRAINT PK_EMRCARGAANIMAL PRIMARY KEY (cdCargaAnimal)
);

CREATE TABLE emrInfoAdicional (
  cdInfoAdicional INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdFase INTEGER,
  cdMatriz INTEGER,
  cdReprodutor INTEGER,
  cdLote INTEGER,
  dtInfoAdicional DATE,
  informacao VARCHAR(255),
  CONSTRAINT PK_EMRINFOADICIONAL PRIMARY KEY (cdInfoAdicional)
);

CREATE TABLE emrHistoricoLote (
  cdHistoricoLote INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdLote INTEGER,
  cdFase INTEGER,
  dtEntrada DATE,
  dtSaida DATE,
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRHISTORICOLOTE PRIMARY KEY (cdHistoricoLote)
);

CREATE TABLE emrInfoVendaLeitao (
  cdInfoVendaLeitao INTEGER NOT NULL,
  cdMovAnimais INTEGER,
  PesoCarcacas DOUBLE PRECISION,
  PercCarneMagra DOUBLE PRECISION,
  PercBonificacao DOUBLE PRECISION,
  CONSTRAINT PK_EMRINFOVENDALEITAO PRIMARY KEY (cdInfoVendaLeitao)
);

CREATE TABLE emrDesmameRelatorio (
  cdMatriz INTEGER NOT NULL,
  Ciclo INTEGER NOT NULL,
  dtDesm DATE,
  CONSTRAINT PK_EMRDESMAMERELATORIO PRIMARY KEY (cdMatriz, Ciclo)
);

CREATE TABLE emrRelatorioFavoritos (
  cdEmpresa INTEGER NOT NULL,
  cdUsuario INTEGER NOT NULL,
  cdRelatorio INTEGER NOT NULL,
  nomeRelatorio VARCHAR(100),
  botaoTag INTEGER,
  itemTree INTEGER,
  CONSTRAINT PK_EMRRELATORIOFAVORITOS PRIMARY KEY (cdEmpresa, cdUsuario, cdRelatorio)
);

CREATE TABLE EMRHISTORICORELATORIO (
  CDHISTORICORELATORIO INTEGER NOT NULL,
  CDEMPRESA INTEGER,
  CDUSUARIO INTEGER,
  NMRELATORIO VARCHAR(100),
  DTREGISTRO VARCHAR(19),
  FLPERMANENTE VARCHAR(1),
  BLOBRELATORIO BLOB SUB_TYPE BINARY,
  UUID VARCHAR(38),
  FLTPDOCUMENTO VARCHAR(1),
  CONSTRAINT PK_EMRHISTORICORELATORIO PRIMARY KEY (CDHISTORICORELATORIO)
);

CREATE TABLE EmrRelatorioPalm (
  IDREGISTRO INTEGER NOT NULL,
  cdFase INTEGER,
  flTipo VARCHAR(1),
  ID VARCHAR(100),
  DataOperacaoPalm DATE,
  CONSTRAINT PK_EMRRELATORIOPALM PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrMetaTaxaRetencao (
  cdEmpresa INTEGER NOT NULL,
  vlMetaCiclo0 DOUBLE PRECISION,
  vlMetaCiclo1 DOUBLE PRECISION,
  vlMetaCiclo2 DOUBLE PRECISION,
  vlMetaCiclo3 DOUBLE PRECISION,
  vlMetaCiclo4 DOUBLE PRECISION,
  vlMetaCiclo5 DOUBLE PRECISION,
  vlMetaCiclo6 DOUBLE PRECISION,
  vlMetaCiclo7 DOUBLE PRECISION,
  vlMetaCiclo8 DOUBLE PRECISION,
  vlMetaCiclo9 DOUBLE PRECISION,
  vlMetaCiclo10 DOUBLE PRECISION,
  CONSTRAINT PK_EMRMETATAXARETENCAO PRIMARY KEY (cdEmpresa)
);

CREATE TABLE emrGrupoFichaMatriz (
  IDREGISTRO INTEGER NOT NULL,
  cdMatriz INTEGER,
  cdEmpresa INTEGER,
  Matriz VARCHAR(100),
  Ordem INTEGER,
  CONSTRAINT PK_EMRGRUPOFICHAMATRIZ PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrGrupoFormularioMarra (
  IDREGISTRO INTEGER NOT NULL,
  cdMarra INTEGER,
  cdEmpresa INTEGER,
  Marra VARCHAR(100),
  Ordem INTEGER,
  CONSTRAINT PK_EMRGRUPOFORMULARIOMARRA PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrFiltro (
  cdFiltro INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdUsuario INTEGER,
  dtInicial DATE,
  dtFinal DATE,
  dias INTEGER,
  cdMatriz INTEGER,
  cdReprodutor INTEGER,
  cdLote INTEGER,
  CONSTRAINT PK_EMRFILTRO PRIMARY KEY (cdFiltro)
);

CREATE TABLE emrFormularioINI (
  cdFormularioINI INTEGER NOT NULL,
  cdEmpresa INTEGER,
  flPartoComMorte VARCHAR(1),
  flPartoComMovimentacao VARCHAR(1),
  nuOpcaoQtdeLinhas INTEGER,
  nuModeloCioLeitoa INTEGER,
  flRodapeTiposRacao VARCHAR(1),
  flImprimirDataRacao VARCHAR(1),
  flImprimirLinhaExemplo VARCHAR(1),
  flRodapeVacinas VARCHAR(1),
  flRodapeTiposRacao2 INTEGER,
  flFasesRacao VARCHAR(100),
  flPreenchimentoAutomatico VARCHAR(1),
  flConsiderarDoadora VARCHAR(1),
  nuOpcaoMorteMovimentacao INTEGER,
  CONSTRAINT PK_EMRFORMULARIOINI PRIMARY KEY (cdFormularioINI)
);

CREATE TABLE evdConfigIntervalo (
  tipo VARCHAR(100) NOT NULL,
  cdIntervalo INTEGER NOT NULL,
  nuInicial DOUBLE PRECISION,
  nuFinal DOUBLE PRECISION,
  descricao VARCHAR(100),
  CONSTRAINT PK_EVDCONFIGINTERVALO PRIMARY KEY (tipo, cdIntervalo)
);

CREATE TABLE evdIntervaloMorte (
  cdIntervaloMorte INTEGER NOT NULL,
  nuDiasInicial INTEGER,
  nuDiasFinal INTEGER,
  cdFase INTEGER,
  CONSTRAINT PK_EVDINTERVALOMORTE PRIMARY KEY (cdIntervaloMorte)
);

CREATE TABLE evdPersonalizaRel (
  IDREGISTRO INTEGER DEFAULT 1 NOT NULL,
  flCorRelatorio VARCHAR(100),
  flFontTitulo VARCHAR(100),
  flFontSubTitulo VARCHAR(100),
  flFormMargemTopo DOUBLE PRECISION,
  flFormMargemBase DOUBLE PRECISION,
  flFormMargemEsquerda DOUBLE PRECISION,
  flFormMargemDireita DOUBLE PRECISION,
  CONSTRAINT PK_EVDPERSONALIZAREL PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE evdConfigRelGraf (
  cdConfigRelGraf INTEGER NOT NULL,
  cdEmpresa INTEGER,
  flEsquemaCor VARCHAR(1),
  flImprimeRascunho VARCHAR(1),
  GraficoLeft INTEGER,
  GraficoTop INTEGER,
  GraficoWidth INTEGER,
  GraficoHeight INTEGER,
  CorSerie1 VARCHAR(20),
  CorSerie2 VARCHAR(20),
  CorSerie3 VARCHAR(20),
  CorSerie4 VARCHAR(20),
  CorSerie5 VARCHAR(20),
  CorSerie6 VARCHAR(20),
  cdPaletaCor INTEGER,
  CONSTRAINT PK_EVDCONFIGRELGRAF PRIMARY KEY (cdConfigRelGraf)
);

CREATE TABLE emrPainelPeriodo (
  cdEmpresa INTEGER NOT NULL,
  cdUsuario INTEGER NOT NULL,
  flTipoData VARCHAR(1),
  flLoteFechado VARCHAR(1),
  nuUltXDias INTEGER,
  dtInicialPeriodo DATE,
  dtFinalPeriodo DATE,
  CONSTRAINT PK_EMRPAINELPERIODO PRIMARY KEY (cdEmpresa, cdUsuario)
);

CREATE TABLE emrPainelGrafico (
  cdEmpresa INTEGER NOT NULL,
  cdUsuario INTEGER NOT NULL,
  cdFase INTEGER NOT NULL,
  cdGrafico1 INTEGER,
  cdGrafico2 INTEGER,
  CONSTRAINT PK_EMRPAINELGRAFICO PRIMARY KEY (cdEmpresa, cdUsuario, cdFase)
);

CREATE TABLE efabNucleo (
  cdNucleo INTEGER NOT NULL,
  nmNucleo VARCHAR(100),
  cdGrupoRacao INTEGER,
  CONSTRAINT PK_EFABNUCLEO PRIMARY KEY (cdNucleo)
);

CREATE TABLE efabLancamentoIngrediente (
  cdLancamentoIngrediente INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdIngrediente INTEGER,
  dtLancamento DATE,
  dtRegistro DATE,
  flTipoLancamento VARCHAR(1),
  qtIngrediente DOUBLE PRECISION,
  vlUnitario DOUBLE PRECISION,
  vlTotal DOUBLE PRECISION,
  vlCustoAtual DOUBLE PRECISION,
  cdEntidade INTEGER,
  cdOutraEmpresa INTEGER,
  cdNota INTEGER,
  cdOrigemLancamento INTEGER,
  cdLancamentoRacao INTEGER,
  cdLancamentoNucleo INTEGER,
  cdAcertoEstoque INTEGER,
  deObservacao VARCHAR(255),
  qtIngredienteBruto DOUBLE PRECISION,
  qtPreLimpeza DOUBLE PRECISION,
  nmLote VARCHAR(100),
  dtFabricacao DATE,
  dtValidade DATE,
  CONSTRAINT PK_EFABLANCAMENTOINGREDIENTE PRIMARY KEY (cdLancamentoIngrediente)
);

CREATE TABLE efabLancamentoNucleo (
  cdLancamentoNucleo INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdNucleo INTEGER,
  cdComposicaoNucleo INTEGER,
  dtLancamento DATE,
  dtRegistro DATE,
  flTipoLancamento VARCHAR(1),
  qtNucleo DOUBLE PRECISION,
  vlUnitario DOUBLE PRECISION,
  vlTotal DOUBLE PRECISION,
  vlCustoAtual DOUBLE PRECISION,
  VLPRODUCAOMEDIAPONDERADA DOUBLE PRECISION,
  cdEntidade INTEGER,
  cdNota INTEGER,
  cdLancamentoRacao INTEGER,
  cdAcertoEstoque INTEGER,
  deObservacao VARCHAR(255),
  CONSTRAINT PK_EFABLANCAMENTONUCLEO PRIMARY KEY (cdLancamentoNucleo)
);

CREATE TABLE efabLancamentoRacao (
  cdLancamentoRacao INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdRacao INTEGER,
  cdComposicaoRacao INTEGER,
  dtLancamento DATE,
  dtRegistro TIMESTAMP,
  flTipoLancamento VARCHAR(1),
  qtRacao DOUBLE PRECISION,
  vlUnitario DOUBLE PRECISION,
  vlTotal DOUBLE PRECISION,
  vlCustoAtual DOUBLE PRECISION,
  VLPRODUCAOMEDIAPONDERADA DOUBLE PRECISION,
  cdEntidade INTEGER,
  cdOutraEmpresa INTEGER,
  cdNota INTEGER,
  cdOrigemLancamento INTEGER,
  flGeradoAutomatico VARCHAR(1),
  cdLoteProducao INTEGER,
  cdAcertoEstoque INTEGER,
  deObservacao VARCHAR(255),
  cdFase INTEGER,
  cdLote INTEGER,
  flImportaUlmbrook VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EFABLANCAMENTORACAO PRIMARY KEY (cdLancamentoRacao)
);

CREATE TABLE efabAcertoEstoque (
  cdAcertoEstoque INTEGER NOT NULL,
  cdEmpresa INTEGER,
  dtAcerto DATE,
  cdFuncionario INTEGER,
  CONSTRAINT PK_EFABACERTOESTOQUE PRIMARY KEY (cdAcertoEstoque)
);

CREATE TABLE efabConfig (
  cdConfig INTEGER NOT NULL,
  cdEmpresa INTEGER,
  flVendeI VARCHAR(1) DEFAULT 'N',
  flVendeN VARCHAR(1),
  flVendeR VARCHAR(1),
  flUtilizaNucleo VARCHAR(1),
  flProduzRacaoPeloConsumo VARCHAR(1),
  flControlaQualidade VARCHAR(1),
  flControlaRastreabilidade VARCHAR(1),
  nuDecimaisQtdade INTEGER DEFAULT 3,
  nuDecimaisValor INTEGER DEFAULT 3,
  vlPercVariacaoCompra DOUBLE PRECISION,
  flCusto VARCHAR(1) DEFAULT 'P',
  xMesesCusto INTEGER DEFAULT 6,
  xMesesCustosExtras INTEGER DEFAULT 6,
  dtBaseCusto DATE,
  flUsaCustosExtras VARCHAR(1) DEFAULT 'N',
  vlPeVendaI DOUBLE PRECISION,
  vlPeVendaN DOUBLE PRECISION,
  vlPeVendaR DOUBLE PRECISION,
  flTipoCalcVendaI VARCHAR(1),
  flTipoCalcVendaN VARCHAR(1),
  flTipoCalcVendaR VARCHAR(1),
  flBloqProducaoRacao VARCHAR(1) DEFAULT 'S',
  flControlaEstoqueI VARCHAR(1) DEFAULT 'S',
  flControlaEstoqueR VARCHAR(1) DEFAULT 'S',
  flControlaEstoqueN VARCHAR(1) DEFAULT 'S',
  flMostraValor VARCHAR(1) DEFAULT 'U',
  flSugerirCusto VARCHAR(1) DEFAULT 'N',
  CONSTRAINT PK_EFABCONFIG PRIMARY KEY (cdConfig)
);

CREATE TABLE efabEmpresa (
  cdEmpresa INTEGER NOT NULL,
  nmEmpresa VARCHAR(100),
  CONSTRAINT PK_EFABEMPRESA PRIMARY KEY (cdEmpresa)
);

CREATE TABLE efabFiltroBasico (
  cdFiltroBasico INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdUsuario INTEGER,
  dtInicial DATE,
  dtFinal DATE,
  dias INTEGER,
  IngredienteAtivo VARCHAR(1),
  NucleoAtivo VARCHAR(1),
  Ativo VARCHAR(1),
  cdEntidade INTEGER,
  cdIngrediente INTEGER,
  cdNucleo INTEGER,
  cdRacao INTEGER,
  cdFuncionario INTEGER,
  cdGrupoIngrediente INTEGER,
  cdGrupoNucleo INTEGER,
  cdGrupoRacao INTEGER,
  Tipo VARCHAR(100),
  CONSTRAINT PK_EFABFILTROBASICO PRIMARY KEY (cdFiltroBasico)
);

CREATE TABLE efabAuxPendencias (
  IDREGISTRO INTEGER NOT NULL,
  cdEmUso INTEGER,
  Opcao INTEGER,
  Codigo INTEGER,
  Data DATE,
  Identificacao VARCHAR(100),
  Pendencia VARCHAR(100),
  TipoPendencia VARCHAR(100),
  ForaPendencia VARCHAR(100),
  CONSTRAINT PK_EFABAUXPENDENCIAS PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE evdNota (
  cdNota INTEGER NOT NULL,
  cdEmpresa INTEGER,
  nuNota VARCHAR(15),
  dtNota DATE,
  vlTotalNota DOUBLE PRECISION,
  cdEntidade INTEGER,
  dtRegistro TIMESTAMP,
  flTipoPagamento VARCHAR(1),
  Obs VARCHAR(255),
  flTipoNota VARCHAR(1),
  vlTotalAtual DOUBLE PRECISION,
  serie VARCHAR(3),
  filial VARCHAR(3),
  GUID VARCHAR(38),
  CONSTRAINT PK_EVDNOTA PRIMARY KEY (cdNota)
);

CREATE TABLE evdContaNota (
  cdContaNota INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdNota INTEGER,
  cdConta INTEGER,
  vlContaNota DOUBLE PRECISION,
  cdLote INTEGER,
  CONSTRAINT PK_EVDCONTANOTA PRIMARY KEY (cdContaNota)
);

CREATE TABLE evdConta (
  cdConta INTEGER NOT NULL,
  nuConta INTEGER,
  nmConta VARCHAR(30),
  cdGrupoConta INTEGER,
  flOperacao VARCHAR(1),
  flIntegradora VARCHAR(1),
  CONSTRAINT PK_EVDCONTA PRIMARY KEY (cdConta)
);

CREATE TABLE evdGrupoConta (
  cdGrupoConta INTEGER NOT NULL,
  nmGrupoConta VARCHAR(30),
  flOperacao VARCHAR(1),
  CONSTRAINT PK_EVDGRUPOCONTA PRIMARY KEY (cdGrupoConta)
);

CREATE TABLE evdMovFinanceira (
  cdMovFinanceira INTEGER NOT NULL,
  cdConta INTEGER,
  cdEntidade INTEGER,
  cdEmpresa INTEGER,
  vlMovimento DOUBLE PRECISION,
  PesoMovimento DOUBLE PRECISION,
  dtMovimento DATE,
  flSituacao VARCHAR(1),
  Obs VARCHAR(255),
  cdNota INTEGER,
  cdOrigemMovimento INTEGER,
  flTipoPagamento VARCHAR(1),
  dtRegistro TIMESTAMP,
  cdLote INTEGER,
  cdConfigParcelas INTEGER,
  CONSTRAINT PK_EVDMOVFINANCEIRA PRIMARY KEY (cdMovFinanceira)
);

CREATE TABLE evdMovFinanceiraConfigParcelas (
  cdMovFinanceiraConfigParcelas INTEGER NOT NULL,
  cdConta INTEGER,
  dtEntrada DATE,
  vlEntrada DOUBLE PRECISION,
  flPagamentoEmValorPeso INTEGER,
  vlAPagar DOUBLE PRECISION,
  nuParcelas INTEGER,
  dtPrimeiraParcela DATE,
  flDemaisParcelas INTEGER,
  nuDias INTEGER,
  Obs VARCHAR(255),
  cdNota INTEGER,
  CONSTRAINT PK_EVDMOVFINANCEIRACONFIGPARCEL PRIMARY KEY (cdMovFinanceiraConfigParcelas)
);

CREATE TABLE evdFiltroMovFinanceira (
  cdFiltroMovFinanceira INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdUsuario INTEGER,
  dtInicial DATE,
  dtFinal DATE,
  dias VARCHAR(10),
  DiasDepois INTEGER,
  flSituacao VARCHAR(1),
  flAtrasado VARCHAR(1),
  cdConta INTEGER,
  flIncluiNota VARCHAR(1),
  cdNota INTEGER,
  flForaPendenciaSemInfo VARCHAR(1),
  CONSTRAINT PK_EVDFILTROMOVFINANCEIRA PRIMARY KEY (cdFiltroMovFinanceira)
);

CREATE TABLE evdFiltroCentralNotas (
  cdFiltroCentralNotas INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdUsuario INTEGER,
  dtInicial DATE,
  dtFinal DATE,
  dias INTEGER,
  cdNota INTEGER,
  CONSTRAINT PK_EVDFILTROCENTRALNOTAS PRIMARY KEY (cdFiltroCentralNotas)
);

CREATE TABLE emrVacina (
  cdVacina INTEGER NOT NULL,
  nmVacina VARCHAR(100),
  flTipo VARCHAR(1),
  nuDiasCarencia INTEGER,
  nmPrincipioAtivo VARCHAR(30),
  unidadeConsumo VARCHAR(100),
  unidadeCompra VARCHAR(100),
  relacaoUnidade DOUBLE PRECISION,
  flReproducao VARCHAR(1),
  flMaternidade VARCHAR(1),
  flPreCreche VARCHAR(1),
  flCreche VARCHAR(1),
  flRecria VARCHAR(1),
  flTerminacao VARCHAR(1),
  flSituacao VARCHAR(1),
  flMaternidadeTipoVacina VARCHAR(1),
  flIntegradora VARCHAR(1),
  CodigoIntegradora VARCHAR(100),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRVACINA PRIMARY KEY (cdVacina)
);

CREATE TABLE emrMaterial (
  cdMaterial INTEGER NOT NULL,
  nmMaterial VARCHAR(100),
  cdConta INTEGER,
  flReproducao VARCHAR(1),
  flMaternidade VARCHAR(1),
  flPreCreche VARCHAR(1),
  flCreche VARCHAR(1),
  flRecria VARCHAR(1),
  flTerminacao VARCHAR(1),
  flSituacao VARCHAR(1),
  flIntegradora VARCHAR(1),
  CodigoIntegradora VARCHAR(100),
  CONSTRAINT PK_EMRMATERIAL PRIMARY KEY (cdMaterial)
);

CREATE TABLE emrUnidade (
  cdUnidade INTEGER NOT NULL,
  nmUnidade VARCHAR(30),
  Genero VARCHAR(1),
  Prioridade INTEGER,
  nuCasasDecimaisValorCompra INTEGER,
  nuCasasDecimaisValorVenda INTEGER,
  nuCasasDecimaisQuantidadeCompra INTEGER,
  nuCasasDecimaisQuantidadeVenda INTEGER,
  CONSTRAINT PK_EMRUNIDADE PRIMARY KEY (cdUnidade)
);

CREATE TABLE emrPercentualVenda (
  cdEmpresa INTEGER NOT NULL,
  flTipo VARCHAR(1) NOT NULL,
  cdPercentualVenda INTEGER,
  flTipoCalculo VARCHAR(1),
  percentual DOUBLE PRECISION,
  CONSTRAINT PK_EMRPERCENTUALVENDA PRIMARY KEY (cdEmpresa, flTipo)
);

CREATE TABLE emrLancamentoVacina (
  cdLancamentoVacina INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdVacina INTEGER,
  dtLancamento DATE,
  dtRegistro TIMESTAMP,
  flTipoLancamento VARCHAR(1),
  qtVacina DOUBLE PRECISION,
  vlUnitario DOUBLE PRECISION,
  vlCustoAtual DOUBLE PRECISION,
  cdEntidade INTEGER,
  cdNota INTEGER,
  cdGranja INTEGER,
  cdLancamentoVacinaOrigem INTEGER,
  cdFase INTEGER,
  cdLote INTEGER,
  flTipoAnimal VARCHAR(1),
  ListaAnimais VARCHAR(2000),
  deObsAcerto VARCHAR(50),
  loteVacina VARCHAR(100),
  dtValidadeVacina DATE,
  dtFabricacaoVacina DATE,
  nuDocumento VARCHAR(100),
  flExportadoIntegradora VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRLANCAMENTOVACINA PRIMARY KEY (cdLancamentoVacina)
);

CREATE TABLE emrLancamentoVacinaAnimal (
  cdLancametoVacinaAnimal INTEGER NOT NULL,
  cdLancamentoVacina INTEGER,
  cdMatriz INTEGER,
  cdReprodutor INTEGER,
  cdLote INTEGER,
  qtVacina DOUBLE PRECISION,
  flMaternidadeTipoVacina VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRLANCAMENTOVACINAANIMAL PRIMARY KEY (cdLancametoVacinaAnimal)
);

CREATE TABLE emrLancamentoVacinaLeitao (
  IDREGISTRO INTEGER NOT NULL,
  cdLancamentoVacina INTEGER,
  qtVacina DOUBLE PRECISION,
  cdLeitao INTEGER,
  CONSTRAINT PK_EMRLANCAMENTOVACINALEITAO PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrLancamentoMaterial (
  cdLancamentoMaterial INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdMaterial INTEGER,
  flTipoLancamento VARCHAR(1),
  dtLancamento DATE,
  dtRegistro TIMESTAMP,
  qtMaterial DOUBLE PRECISION,
  vlUnitario DOUBLE PRECISION,
  vlCustoAtual DOUBLE PRECISION,
  cdEntidade INTEGER,
  cdNota INTEGER,
  cdGranja INTEGER,
  cdFase INTEGER,
  cdLote INTEGER,
  cdConta INTEGER,
  cdLancamentoMaterialOrigem INTEGER,
  deObsAcerto VARCHAR(50),
  flExportadoIntegradora VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRLANCAMENTOMATERIAL PRIMARY KEY (cdLancamentoMaterial)
);

CREATE TABLE evdHistoricoSQL (
  IDREGISTRO INTEGER NOT NULL,
  created TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  deSQL VARCHAR(2048),
  deResultado VARCHAR(1024),
  CONSTRAINT PK_EVDHISTORICOSQL PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrExportacao (
  cdExportacao INTEGER NOT NULL,
  cdEmpresa INTEGER,
  dtExportacao DATE,
  MesReferencia VARCHAR(100),
  AnoReferencia VARCHAR(100),
  flTipoExportacao VARCHAR(1),
  flFicticio VARCHAR(1),
  CONSTRAINT PK_EMREXPORTACAO PRIMARY KEY (cdExportacao)
);

CREATE TABLE emrExportacaoCentral (
  IDREGISTRO INTEGER NOT NULL,
  CDEMPRESA INTEGER,
  dtPeriodo DATE,
  CONSTRAINT PK_EMREXPORTACAOCENTRAL PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrIntegracaoSistema (
  cdIntegracaoSistema INTEGER NOT NULL,
  nmSistema VARCHAR(100),
  deTermoAceite VARCHAR(255),
  flIntegracaoDisponivel VARCHAR(1),
  nuDiasFrequenciaEnvio INTEGER,
  nuDiasFrequenciaEnvioInternet INTEGER,
  CONSTRAINT PK_EMRINTEGRACAOSISTEMA PRIMARY KEY (cdIntegracaoSistema)
);

CREATE TABLE emrIntegracaoSistemaGranja (
  cdIntegracaoSistemaGranja INTEGER NOT NULL,
  cdIntegracaoSistema INTEGER,
  cdEmpresa INTEGER,
  cdUsuario INTEGER,
  dtAtivacaoIntegracao DATE,
  dtDesativacaoIntegracao DATE,
  flSituacao VARCHAR(1),
  flTermoAceite VARCHAR(1),
  nmUsuario VARCHAR(100),
  deSenha VARCHAR(100),
  accessToken VARCHAR(2000),
  refreshToken VARCHAR(2000),
  dtUltimaAlteracaoToken DATE,
  GUID VARCHAR(38),
  CONSTRAINT PK_EMRINTEGRACAOSISTEMAGRANJA PRIMARY KEY (cdIntegracaoSistemaGranja)
);

CREATE TABLE ecusUlmbrookFinanceiro (
  cdUlmbrookFinanceiro INTEGER NOT NULL,
  dtLancamento TIMESTAMP,
  cdEmpresa INTEGER,
  cdContaFinanceira INTEGER,
  nmProduto VARCHAR(100),
  Quantidade DOUBLE PRECISION,
  ValorTotal DOUBLE PRECISION,
  cdEntidade INTEGER,
  nuNota VARCHAR(10),
  nuSerie VARCHAR(10),
  Obs VARCHAR(100),
  flImportaUlmbrook VARCHAR(1),
  dtRegistro TIMESTAMP,
  Volume DOUBLE PRECISION,
  CONSTRAINT PK_ECUSULMBROOKFINANCEIRO PRIMARY KEY (cdUlmbrookFinanceiro)
);

CREATE TABLE ecusUlmbrookFiltroFinanceiro (
  cdFiltroFinanceiro INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdUsuario INTEGER,
  dtInicial TIMESTAMP,
  dtFinal TIMESTAMP,
  dias INTEGER,
  cdContaFinanceira INTEGER,
  cdEntidade INTEGER,
  CONSTRAINT PK_ECUSULMBROOKFILTROFINANCEIRO PRIMARY KEY (cdFiltroFinanceiro)
);

CREATE TABLE ecusUlmbrookRacao (
  cdAuto INTEGER NOT NULL,
  Data TIMESTAMP,
  cdEmpresa INTEGER,
  QuantidadeRacao DOUBLE PRECISION,
  ValorUnitario DOUBLE PRECISION,
  CodRacao INTEGER,
  qtPlantel DOUBLE PRECISION,
  qtReproducao DOUBLE PRECISION,
  qtMaternidade DOUBLE PRECISION,
  qtCreche DOUBLE PRECISION,
  qtTerminacao DOUBLE PRECISION,
  qtSobra DOUBLE PRECISION,
  flMapeado VARCHAR(1),
  cdOrigem INTEGER,
  CONSTRAINT PK_ECUSULMBROOKRACAO PRIMARY KEY (cdAuto)
);

CREATE TABLE ecusConfigImportaUlmbrook (
  cdEmpresa INTEGER NOT NULL,
  flImportaRacao VARCHAR(1),
  flImportaFinanceiro VARCHAR(1),
  codCooperativa INTEGER,
  CONSTRAINT PK_ECUSCONFIGIMPORTAULMBROOK PRIMARY KEY (cdEmpresa)
);

CREATE TABLE ecusLogImportaUlmbrook (
  cdAuto INTEGER NOT NULL,
  cdEmpresa INTEGER,
  Mes VARCHAR(10),
  qtRegistros INTEGER,
  Tipo VARCHAR(1),
  dtRegistro TIMESTAMP,
  CONSTRAINT PK_ECUSLOGIMPORTAULMBROOK PRIMARY KEY (cdAuto)
);

CREATE TABLE ecusPeltrinConfig (
  cdEmpresa INTEGER NOT NULL,
  caminhoArq VARCHAR(100),
  flAutomatico VARCHAR(1),
  CONSTRAINT PK_ECUSPELTRINCONFIG PRIMARY KEY (cdEmpresa)
);

CREATE TABLE emrLeitaoMult (
  cdLeitao INTEGER NOT NULL,
  Id1 VARCHAR(100),
  Id2 VARCHAR(100),
  Sexo VARCHAR(1),
  NomeLeitao VARCHAR(100),
  NomePai VARCHAR(100),
  NomeMae VARCHAR(100),
  flTipoAnimal VARCHAR(1),
  flSituacao VARCHAR(1),
  flInspecao VARCHAR(1),
  PesoNascimento DOUBLE PRECISION,
  PesoDesmame DOUBLE PRECISION,
  PesoVenda DOUBLE PRECISION,
  PesoCompra DOUBLE PRECISION,
  cdParto INTEGER,
  cdPartoAtual INTEGER,
  cdDesmame INTEGER,
  cdLote INTEGER,
  cdFase INTEGER,
  cdCruzamento INTEGER,
  cdRaca INTEGER,
  cdSala INTEGER,
  cdUltimaInspecao INTEGER,
  cdEmpresa INTEGER,
  dtNascimento DATE,
  dtEliminacao DATE,
  nuTetasE INTEGER,
  nuTetasD INTEGER,
  nuBaia VARCHAR(100),
  nuComunicadoNascimento VARCHAR(100),
  CONSTRAINT PK_EMRLEITAOMULT PRIMARY KEY (cdLeitao)
);

CREATE TABLE emrInspecaoMult (
  cdInspecao INTEGER NOT NULL,
  cdLeitao INTEGER,
  cdFase INTEGER,
  cdFuncionario INTEGER,
  cdCausa INTEGER,
  cdSala INTEGER,
  cdLote INTEGER,
  cdLoteDestino INTEGER,
  cdMovAnimais INTEGER,
  cdInspetor INTEGER,
  cdHistLoteAssuvel INTEGER,
  cdHistLoteAssuvel2 INTEGER,
  cdCausaMULT INTEGER,
  cdCategoriaLeitao INTEGER,
  dtInspecao DATE,
  dtRegistro DATE,
  nuTetasE INTEGER,
  nuTetasD INTEGER,
  Peso DOUBLE PRECISION,
  GPD DOUBLE PRECISION,
  Id VARCHAR(100),
  Obs VARCHAR(255),
  nuBaia VARCHAR(100),
  flInspecao VARCHAR(1),
  cdEmpresa INTEGER,
  CONSTRAINT PK_EMRINSPECAOMULT PRIMARY KEY (cdInspecao)
);

CREATE TABLE emrCruzamentoMULT (
  cdCruzamento INTEGER NOT NULL,
  cdRacaFemea INTEGER,
  cdRacaMacho INTEGER,
  flSelecao VARCHAR(1),
  flIdentificacao VARCHAR(1),
  flIntegradora VARCHAR(1),
  flSituacao VARCHAR(1),
  flTipo VARCHAR(1),
  cdProduto INTEGER,
  FormatoID VARCHAR(100),
  TamanhoID INTEGER,
  cdEmpresa INTEGER,
  CONSTRAINT PK_EMRCRUZAMENTOMULT PRIMARY KEY (cdCruzamento)
);

CREATE TABLE econResumoMatriz (
  cdMatriz INTEGER NOT NULL,
  cdUltimaCobertura INTEGER,
  cdUltimoParto INTEGER,
  CICLOULTIMACOBERTURA INTEGER,
  CicloPrimeiraCobertura INTEGER,
  flUltimaOperacao VARCHAR(1),
  DataUltimaOperacao DATE,
  DATAULTIMACOBERTURA DATE,
  DATAULTIMODESMAME DATE,
  CONSTRAINT PK_ECONRESUMOMATRIZ PRIMARY KEY (cdMatriz)
);

CREATE TABLE ECONMORTESPARTOS (
  cdParto INTEGER NOT NULL,
  Mortes INTEGER,
  CONSTRAINT PK_ECONMORTESPARTOS PRIMARY KEY (cdParto)
);

CREATE TABLE ECONDESMAMESPARCIAIS (
  cdCobertura INTEGER NOT NULL,
  nuDesmamado INTEGER,
  PesoLeitegada DOUBLE PRECISION,
  IdadeMediaDesmame DOUBLE PRECISION,
  CONSTRAINT PK_ECONDESMAMESPARCIAIS PRIMARY KEY (cdCobertura)
);

CREATE TABLE evdPais (
  cdPais INTEGER NOT NULL,
  nmPais VARCHAR(30),
  CONSTRAINT PK_EVDPAIS PRIMARY KEY (cdPais)
);

CREATE TABLE evdUF (
  cdUF INTEGER NOT NULL,
  cdPais INTEGER,
  nmUF VARCHAR(50),
  Sigla VARCHAR(2),
  CONSTRAINT PK_EVDUF PRIMARY KEY (cdUF)
);

CREATE TABLE evdMunicipio (
  cdMunicipio INTEGER NOT NULL,
  cdUF INTEGER,
  nmMunicipio VARCHAR(50),
  CEPPadrao VARCHAR(8),
  CONSTRAINT PK_EVDMUNICIPIO PRIMARY KEY (cdMunicipio)
);

CREATE TABLE emrTabelaCrescimento (
  cdTabelaCrescimento INTEGER NOT NULL,
  cdEmpresa INTEGER,
  Semana INTEGER,
  Dias INTEGER,
  Peso DOUBLE PRECISION,
  GPD DOUBLE PRECISION,
  Consumo DOUBLE PRECISION,
  CONSTRAINT PK_EMRTABELACRESCIMENTO PRIMARY KEY (cdTabelaCrescimento)
);

CREATE TABLE emrTabelaCrescimentoPorDia (
  cdTabelaCrescimentoPorDia INTEGER NOT NULL,
  cdEmpresa INTEGER,
  Semana INTEGER,
  Dias INTEGER,
  GPD DOUBLE PRECISION,
  Consumo DOUBLE PRECISION,
  CONSTRAINT PK_EMRTABELACRESCIMENTOPORDIA PRIMARY KEY (cdTabelaCrescimentoPorDia)
);

CREATE TABLE emrClassificacaoLote (
  cdClassificacaoLote INTEGER NOT NULL,
  nmClassificacaoLote VARCHAR(60),
  CONSTRAINT PK_EMRCLASSIFICACAOLOTE PRIMARY KEY (cdClassificacaoLote)
);

CREATE TABLE emrHistoricoClassificacaoLote (
  IDREGISTRO INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdLote INTEGER,
  cdFase INTEGER,
  cdClassificacaoLote INTEGER,
  dtClassificacao DATE,
  CONSTRAINT PK_EMRHISTORICOCLASSIFICACAOLOT PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrMarcaGaldren (
  cdMarcaGaldren INTEGER NOT NULL,
  nmMarcaGaldren VARCHAR(60),
  CONSTRAINT PK_EMRMARCAGALDREN PRIMARY KEY (cdMarcaGaldren)
);

CREATE TABLE emrRacaGaldren (
  cdRaca VARCHAR(60) NOT NULL,
  nmRaca VARCHAR(60),
  CONSTRAINT PK_EMRRACAGALDREN PRIMARY KEY (cdRaca)
);

CREATE TABLE emrCamposRelDesempAgrup (
  cdCampo INTEGER NOT NULL,
  cdFase INTEGER,
  grupo VARCHAR(100),
  ordemGrupo INTEGER,
  ordemDentroDogrupo INTEGER,
  descricao VARCHAR(100),
  flNegrito VARCHAR(1),
  DiplayFormat VARCHAR(30),
  DataField VARCHAR(60),
  flSomaTotal VARCHAR(1),
  nmMetaSuino VARCHAR(60),
  CONSTRAINT PK_EMRCAMPOSRELDESEMPAGRUP PRIMARY KEY (cdCampo)
);

CREATE TABLE emrCamposRelDesempLote (
  cdCampo INTEGER NOT NULL,
  Grupo VARCHAR(100),
  ordemGrupo INTEGER,
  nmCampoRel VARCHAR(60),
  nmCampo VARCHAR(60),
  Descricao VARCHAR(100),
  flAlinhamento INTEGER,
  tamanho INTEGER,
  DisplayFormat VARCHAR(30),
  flTemSomatorio VARCHAR(1),
  CONSTRAINT PK_EMRCAMPOSRELDESEMPLOTE PRIMARY KEY (cdCampo)
);

CREATE TABLE emrCamposRelFichaLote (
  cdCampo INTEGER NOT NULL,
  descricao VARCHAR(100),
  ordemGrupo INTEGER,
  Grupo VARCHAR(100),
  CONSTRAINT PK_EMRCAMPOSRELFICHALOTE PRIMARY KEY (cdCampo)
);

CREATE TABLE emrConfigRelDesempAgrup (
  IDREGISTRO INTEGER NOT NULL,
  cdCampo INTEGER,
  cdEmpresa INTEGER,
  cdFase INTEGER,
  descricao VARCHAR(100),
  ordem INTEGER,
  CONSTRAINT PK_EMRCONFIGRELDESEMPAGRUP PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrConfigRelDesempLote (
  IDREGISTRO INTEGER NOT NULL,
  cdCampo INTEGER,
  cdEmpresa INTEGER,
  cdFase INTEGER,
  descricao VARCHAR(100),
  ordem INTEGER,
  CONSTRAINT PK_EMRCONFIGRELDESEMPLOTE PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrConfigRelFichaLote (
  IDREGISTRO INTEGER NOT NULL,
  cdCampo INTEGER,
  cdEmpresa INTEGER,
  cdFase INTEGER,
  descricao VARCHAR(100),
  ordem INTEGER,
  CONSTRAINT PK_EMRCONFIGRELFICHALOTE PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE evdFormulario (
  cdFormulario INTEGER NOT NULL,
  stTitulo VARCHAR(100),
  CONSTRAINT PK_EVDFORMULARIO PRIMARY KEY (cdFormulario)
);

CREATE TABLE evdFormularioCampo (
  cdFormulario INTEGER NOT NULL,
  cdFormularioCampo INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  stCaptionGrupo VARCHAR(100),
  stCaption VARCHAR(100),
  stField VARCHAR(60),
  stDescricao VARCHAR(255),
  stValorExemplo VARCHAR(100),
  nuLarguraMinima INTEGER,
  nuPercentLargura INTEGER,
  nuFrequenciaLinha INTEGER,
  nuGrupoVisivel INTEGER,
  flObrigatorio VARCHAR(1),
  flVisivelInterface VARCHAR(1),
  flVisivelImpressao VARCHAR(1),
  CONSTRAINT PK_EVDFORMULARIOCAMPO PRIMARY KEY (cdFormulario, cdFormularioCampo, cdEmpresa)
);

CREATE TABLE emrModeloFormularioLote (
  cdModelo INTEGER NOT NULL,
  nmModelo VARCHAR(60),
  CONSTRAINT PK_EMRMODELOFORMULARIOLOTE PRIMARY KEY (cdModelo)
);

CREATE TABLE emrConfigFormularioLote (
  cdModelo INTEGER NOT NULL,
  cdConfigFormularioLote INTEGER NOT NULL,
  stGrupo VARCHAR(60),
  nuLinhas3 INTEGER,
  nuLinhas4 INTEGER,
  nuLinhas5 INTEGER,
  nuLinhas6 INTEGER,
  flVisivel3 VARCHAR(1),
  flVisivel4 VARCHAR(1),
  flVisivel5 VARCHAR(1),
  flVisivel6 VARCHAR(1),
  CONSTRAINT PK_EMRCONFIGFORMULARIOLOTE PRIMARY KEY (cdModelo, cdConfigFormularioLote)
);

CREATE TABLE evdConfGraficoBase (
  IDREGISTRO INTEGER DEFAULT 1 NOT NULL,
  DataInicial DATE,
  DataFinal DATE,
  CONSTRAINT PK_EVDCONFGRAFICOBASE PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE evdConfGraficoPeriodo (
  cdBotaoFase INTEGER NOT NULL,
  cdItemId INTEGER NOT NULL,
  tipoSerie VARCHAR(1),
  flMostraLinhaMeta VARCHAR(1),
  flMostraLinhaMedia VARCHAR(1),
  flMostraRotulos VARCHAR(1),
  flAgrupado VARCHAR(1),
  CONSTRAINT PK_EVDCONFGRAFICOPERIODO PRIMARY KEY (cdBotaoFase, cdItemId)
);

CREATE TABLE evdConfGraficoAgrupado (
  cdBotaoFase INTEGER NOT NULL,
  cdItemId INTEGER NOT NULL,
  cdGrafico INTEGER NOT NULL,
  cdSubGrafico INTEGER NOT NULL,
  tipoSerie VARCHAR(1),
  flSelecionado VARCHAR(1),
  flPorFaixa VARCHAR(1),
  CONSTRAINT PK_EVDCONFGRAFICOAGRUPADO PRIMARY KEY (cdBotaoFase, cdItemId, cdGrafico, cdSubGrafico)
);

CREATE TABLE evdConfGraficoEscala (
  cdBotaoFase INTEGER NOT NULL,
  cdItemId INTEGER NOT NULL,
  cdCampoAnalise INTEGER NOT NULL,
  flLimiteAutomatico VARCHAR(1),
  LimiteMinimo DOUBLE PRECISION,
  LimiteMaximo DOUBLE PRECISION,
  CONSTRAINT PK_EVDCONFGRAFICOESCALA PRIMARY KEY (cdBotaoFase, cdItemId, cdCampoAnalise)
);

CREATE TABLE efabIngrediente (
  cdIngrediente INTEGER NOT NULL,
  nmIngrediente VARCHAR(60),
  cdGrupoIngrediente INTEGER,
  nmPrincipioAtivo VARCHAR(60),
  nuDiasCarencia INTEGER,
  flIntegradora VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EFABINGREDIENTE PRIMARY KEY (cdIngrediente)
);

CREATE TABLE efabGrupoIngrediente (
  cdGrupoIngrediente INTEGER NOT NULL,
  nmGrupoIngrediente VARCHAR(30),
  CONSTRAINT PK_EFABGRUPOINGREDIENTE PRIMARY KEY (cdGrupoIngrediente)
);

CREATE TABLE efabRacao (
  cdRacao INTEGER NOT NULL,
  nmRacao VARCHAR(30),
  cdGrupoRacao INTEGER,
  flTipoEntrada VARCHAR(1),
  flIntegradora VARCHAR(1),
  GUID VARCHAR(38),
  CONSTRAINT PK_EFABRACAO PRIMARY KEY (cdRacao)
);

CREATE TABLE efabGrupoRacao (
  cdGrupoRacao INTEGER NOT NULL,
  nmGrupoRacao VARCHAR(30),
  CONSTRAINT PK_EFABGRUPORACAO PRIMARY KEY (cdGrupoRacao)
);

CREATE TABLE efabTipoIngrediente (
  cdIngrediente INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  flSituacao VARCHAR(1),
  qtEstoqueMinimo DOUBLE PRECISION,
  CONSTRAINT PK_EFABTIPOINGREDIENTE PRIMARY KEY (cdIngrediente, cdEmpresa)
);

CREATE TABLE efabTipoNucleo (
  cdNucleo INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  flSituacao VARCHAR(1),
  cdComposicaoNucleoAtual INTEGER,
  ProducaoSemanal DOUBLE PRECISION,
  VendaSemanal DOUBLE PRECISION,
  CONSTRAINT PK_EFABTIPONUCLEO PRIMARY KEY (cdNucleo, cdEmpresa)
);

CREATE TABLE efabTipoRacao (
  cdRacao INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  flSituacao VARCHAR(1),
  cdComposicaoRacaoAtual INTEGER,
  ProducaoSemanal DOUBLE PRECISION,
  flTipoEntrada VARCHAR(1),
  flReproducao VARCHAR(1),
  flMaternidade VARCHAR(1),
  flPreCreche VARCHAR(1),
  flCreche VARCHAR(1),
  flRecria VARCHAR(1),
  flTerminacao VARCHAR(1),
  flAvaliacao VARCHAR(1),
  flMaternidadeTipoRacao VARCHAR(1),
  CONSTRAINT PK_EFABTIPORACAO PRIMARY KEY (cdRacao, cdEmpresa)
);

CREATE TABLE efabComposicaoNucleo (
  cdComposicaoNucleo INTEGER NOT NULL,
  cdNucleo INTEGER,
  dtComposicao DATE,
  qtPesoTotal DOUBLE PRECISION,
  flUnidade VARCHAR(1),
  cdFuncionario INTEGER,
  cdEmpresa INTEGER,
  cdUsuario INTEGER,
  CONSTRAINT PK_EFABCOMPOSICAONUCLEO PRIMARY KEY (cdComposicaoNucleo)
);

CREATE TABLE efabComposicaoRacao (
  cdComposicaoRacao INTEGER NOT NULL,
  cdRacao INTEGER,
  dtComposicao DATE,
  qtPesoTotal DOUBLE PRECISION,
  flUnidade VARCHAR(1),
  cdFuncionario INTEGER,
  cdEmpresa INTEGER,
  cdUsuario INTEGER,
  CONSTRAINT PK_EFABCOMPOSICAORACAO PRIMARY KEY (cdComposicaoRacao)
);

CREATE TABLE efabFormulaNucleo (
  cdFormulaNucleo INTEGER NOT NULL,
  cdComposicaoNucleo INTEGER,
  cdIngrediente INTEGER,
  qtIngrediente DOUBLE PRECISION,
  CONSTRAINT PK_EFABFORMULANUCLEO PRIMARY KEY (cdFormulaNucleo)
);

CREATE TABLE efabFormulaRacao (
  cdFormulaRacao INTEGER NOT NULL,
  cdComposicaoRacao INTEGER,
  cdIngrediente INTEGER,
  cdNucleo INTEGER,
  qtFormula DOUBLE PRECISION,
  CONSTRAINT PK_EFABFORMULARACAO PRIMARY KEY (cdFormulaRacao)
);

CREATE TABLE efabSaldoIngrediente (
  cdIngrediente INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  data DATE NOT NULL,
  vlCustoMediaPonderada DOUBLE PRECISION,
  vlCustoUltimaCompra DOUBLE PRECISION,
  CONSTRAINT PK_EFABSALDOINGREDIENTE PRIMARY KEY (cdIngrediente, cdEmpresa, data)
);

CREATE TABLE efabSaldoNucleo (
  cdNucleo INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  data DATE NOT NULL,
  vlCustoMediaPonderada DOUBLE PRECISION,
  vlCustoUltimaCompra DOUBLE PRECISION,
  CONSTRAINT PK_EFABSALDONUCLEO PRIMARY KEY (cdNucleo, cdEmpresa, data)
);

CREATE TABLE efabSaldoRacao (
  cdRacao INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  data DATE NOT NULL,
  vlCustoMediaPonderada DOUBLE PRECISION,
  vlCustoUltimaCompra DOUBLE PRECISION,
  CONSTRAINT PK_EFABSALDORACAO PRIMARY KEY (cdRacao, cdEmpresa, data)
);

CREATE TABLE efabItemQualidade (
  cdItemQualidade INTEGER NOT NULL,
  nmItemQualidade VARCHAR(60),
  nmUnidade VARCHAR(30),
  CONSTRAINT PK_EFABITEMQUALIDADE PRIMARY KEY (cdItemQualidade)
);

CREATE TABLE efabIngredienteQualidade (
  IDREGISTRO INTEGER NOT NULL,
  cdIngrediente INTEGER,
  cdItemQualidade INTEGER,
  CONSTRAINT PK_EFABINGREDIENTEQUALIDADE PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE efabLancIngredItemQualid (
  IDREGISTRO INTEGER NOT NULL,
  cdLancamentoIngrediente INTEGER,
  cdItemQualidade INTEGER,
  qtItemQualidade DOUBLE PRECISION,
  CONSTRAINT PK_EFABLANCINGREDITEMQUALID PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE efabPendenciaIngrediente (
  cdIngrediente INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  qtPendente INTEGER,
  vlPendente DOUBLE PRECISION,
  CONSTRAINT PK_EFABPENDENCIAINGREDIENTE PRIMARY KEY (cdIngrediente, cdEmpresa)
);

CREATE TABLE efabPendenciaNucleo (
  cdNucleo INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  qtPendente INTEGER,
  vlPendente DOUBLE PRECISION,
  CONSTRAINT PK_EFABPENDENCIANUCLEO PRIMARY KEY (cdNucleo, cdEmpresa)
);

CREATE TABLE efabPendenciaRacao (
  cdRacao INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  qtPendente INTEGER,
  vlPendente DOUBLE PRECISION,
  CONSTRAINT PK_EFABPENDENCIARACAO PRIMARY KEY (cdRacao, cdEmpresa)
);

CREATE TABLE emrEstoqueMinimoVacina (
  cdVacina INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  qtEstoqueMinimo DOUBLE PRECISION,
  CONSTRAINT PK_EMRESTOQUEMINIMOVACINA PRIMARY KEY (cdVacina, cdEmpresa)
);

CREATE TABLE emrEstoqueMinimoMaterial (
  cdMaterial INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  qtEstoqueMinimo DOUBLE PRECISION,
  CONSTRAINT PK_EMRESTOQUEMINIMOMATERIAL PRIMARY KEY (cdMaterial, cdEmpresa)
);

CREATE TABLE emrEstoqueMinimoRacao (
  CDRACAO INTEGER NOT NULL,
  cdEmpresa INTEGER NOT NULL,
  qtEstoqueMinimo DOUBLE PRECISION,
  CONSTRAINT PK_EMRESTOQUEMINIMORACAO PRIMARY KEY (CDRACAO, cdEmpresa)
);

CREATE TABLE emrFiltroMovVacina (
  cdFiltroMovVacina INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdUsuario INTEGER,
  dtInicial DATE,
  dtFinal DATE,
  dias INTEGER,
  cdEntidade INTEGER,
  cdLote INTEGER,
  cdVacina INTEGER,
  CONSTRAINT PK_EMRFILTROMOVVACINA PRIMARY KEY (cdFiltroMovVacina)
);

CREATE TABLE emrFiltroMovMaterial (
  cdFiltroMovMaterial INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdUsuario INTEGER,
  dtInicial DATE,
  dtFinal DATE,
  dias INTEGER,
  cdEntidade INTEGER,
  cdLote INTEGER,
  cdMaterial INTEGER,
  CONSTRAINT PK_EMRFILTROMOVMATERIAL PRIMARY KEY (cdFiltroMovMaterial)
);

CREATE TABLE ecusUlmbrookConta (
  cdConta INTEGER NOT NULL,
  nmConta VARCHAR(50),
  cdGrupoConta INTEGER,
  flTipoConta VARCHAR(1),
  CONSTRAINT PK_ECUSULMBROOKCONTA PRIMARY KEY (cdConta)
);

CREATE TABLE ecusUlmbrookGrupoConta (
  cdGrupoConta INTEGER NOT NULL,
  nmGrupoConta VARCHAR(50),
  CONSTRAINT PK_ECUSULMBROOKGRUPOCONTA PRIMARY KEY (cdGrupoConta)
);

CREATE TABLE ecusConfigDrosella (
  cdConfig INTEGER NOT NULL,
  nmConfig VARCHAR(60),
  CodigoIntegradora VARCHAR(30),
  CONSTRAINT PK_ECUSCONFIGDROSELLA PRIMARY KEY (cdConfig)
);

CREATE TABLE ecusTipoMovimentoDrosella (
  cdTipoMovimento INTEGER NOT NULL,
  nmTipoMovimento VARCHAR(60),
  CodigoIntegradora VARCHAR(30),
  CONSTRAINT PK_ECUSTIPOMOVIMENTODROSELLA PRIMARY KEY (cdTipoMovimento)
);

CREATE TABLE ecusImportarExportarDrosella (
  IDREGISTRO INTEGER NOT NULL,
  Identificador VARCHAR(100),
  Empresa VARCHAR(100),
  Data VARCHAR(100),
  Hora VARCHAR(100),
  QtdeItens VARCHAR(100),
  Origem VARCHAR(100),
  Destino VARCHAR(100),
  Complemento VARCHAR(100),
  Filial VARCHAR(100),
  Armazem VARCHAR(100),
  TipoMovimento VARCHAR(100),
  Produto VARCHAR(100),
  Unidade VARCHAR(100),
  Quantidade VARCHAR(100),
  Lote VARCHAR(100),
  DataMovimentacao VARCHAR(100),
  flTipo VARCHAR(100),
  Usuario VARCHAR(100),
  Documento VARCHAR(100),
  Exportador VARCHAR(100),
  cdMirel VARCHAR(100),
  TipoMovimentoMirel VARCHAR(100),
  FilialMirel VARCHAR(100),
  CONSTRAINT PK_ECUSIMPORTAREXPORTARDROSELLA PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE ecusBDPorcRaca (
  cdBDPorcRaca VARCHAR(20) NOT NULL,
  nmBDPorcRaca VARCHAR(60),
  CONSTRAINT PK_ECUSBDPORCRACA PRIMARY KEY (cdBDPorcRaca)
);

CREATE TABLE ecusBDPorcCausaLeitao (
  cdBDPorcCausaLeitao VARCHAR(20) NOT NULL,
  nmBDPorcCausaLeitao VARCHAR(60),
  CONSTRAINT PK_ECUSBDPORCCAUSALEITAO PRIMARY KEY (cdBDPorcCausaLeitao)
);

CREATE TABLE ecusBDPorcCausaReprodutor (
  cdBDPorcCausaReprod VARCHAR(20) NOT NULL,
  nmBDPorcCausaReprod VARCHAR(60),
  CONSTRAINT PK_ECUSBDPORCCAUSAREPRODUTOR PRIMARY KEY (cdBDPorcCausaReprod)
);

CREATE TABLE ecusRegraSendral (
  IDREGISTRO INTEGER NOT NULL,
  cdCruzamento INTEGER,
  cdEmpresa INTEGER,
  anoRef INTEGER,
  letrasIniciais VARCHAR(10),
  nuInicio INTEGER,
  nuFinal INTEGER,
  CONSTRAINT PK_ECUSREGRASENDRAL PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE ecusSolveniaColunaSemanal (
  IDREGISTRO INTEGER NOT NULL,
  ordem INTEGER,
  titulo1 VARCHAR(50),
  titulo2 VARCHAR(50),
  CONSTRAINT PK_ECUSSOLVENIACOLUNASEMANAL PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE ecusSolveniaMetaReproducao (
  IDREGISTRO INTEGER NOT NULL,
  cdEmpresa INTEGER,
  nmEmpresa VARCHAR(70),
  ordem INTEGER,
  CONSTRAINT PK_ECUSSOLVENIAMETAREPRODUCAO PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE ecusSolveniaMetaSemanal (
  IDREGISTRO INTEGER NOT NULL,
  cdEmpresa INTEGER,
  nmEmpresa VARCHAR(70),
  ordem INTEGER,
  CONSTRAINT PK_ECUSSOLVENIAMETASEMANAL PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE ecusSolveniaPrecoProduto (
  IDREGISTRO INTEGER NOT NULL,
  Tipo VARCHAR(1),
  ano INTEGER,
  mes INTEGER,
  vlProduto NUMERIC(18,5),
  CONSTRAINT PK_ECUSSOLVENIAPRECOPRODUTO PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE ecusOrvistoCamposRelHistFemeas (
  IDREGISTRO INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdCampo INTEGER,
  descCampo VARCHAR(100),
  descCampoResum VARCHAR(20),
  nmField VARCHAR(100),
  Ordem INTEGER,
  flSelecionadoRel VARCHAR(1),
  CONSTRAINT PK_ECUSORVISTOCAMPOSRELHISTFEME PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrOrvistoCategoriaLeitao (
  cdCategoriaLeitao INTEGER NOT NULL,
  nmCategoriaLeitao VARCHAR(60),
  CONSTRAINT PK_EMRORVISTOCATEGORIALEITAO PRIMARY KEY (cdCategoriaLeitao)
);

CREATE TABLE emrMorteLeitaoMult (
  IDREGISTRO INTEGER NOT NULL,
  cdLeitao INTEGER,
  cdMovAnimais INTEGER,
  cdFase INTEGER,
  CONSTRAINT PK_EMRMORTELEITAOMULT PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrVendaLeitaoMult (
  IDREGISTRO INTEGER NOT NULL,
  cdLeitao INTEGER,
  cdMovAnimais INTEGER,
  cdFase INTEGER,
  CONSTRAINT PK_EMRVENDALEITAOMULT PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrTransfFaseLeitaoMult (
  IDREGISTRO INTEGER NOT NULL,
  cdLeitao INTEGER,
  cdMovAnimais INTEGER,
  cdFaseDestino INTEGER,
  Peso DOUBLE PRECISION,
  CONSTRAINT PK_EMRTRANSFFASELEITAOMULT PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrTransfLoteLeitaoMult (
  IDREGISTRO INTEGER NOT NULL,
  cdLeitao INTEGER,
  cdMovAnimais INTEGER,
  cdFase INTEGER,
  CONSTRAINT PK_EMRTRANSFLOTELEITAOMULT PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrMovMaternidadeMult (
  IDREGISTRO INTEGER NOT NULL,
  cdLeitao INTEGER,
  cdMovMaternidade INTEGER,
  CONSTRAINT PK_EMRMOVMATERNIDADEMULT PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrCompraLeitaoMult (
  IDREGISTRO INTEGER NOT NULL,
  cdLeitao INTEGER,
  cdMovAnimais INTEGER,
  CONSTRAINT PK_EMRCOMPRALEITAOMULT PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrHistLoteAssuvel (
  cdHistLoteAssuvel INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdLote INTEGER,
  nmHistLoteAssuvel VARCHAR(60),
  CONSTRAINT PK_EMRHISTLOTEASSUVEL PRIMARY KEY (cdHistLoteAssuvel)
);

CREATE TABLE emrMarcaAssuvelMult (
  cdMarcaAssuvel INTEGER NOT NULL,
  nmMarcaAssuvel VARCHAR(60),
  CONSTRAINT PK_EMRMARCAASSUVELMULT PRIMARY KEY (cdMarcaAssuvel)
);

CREATE TABLE emrCausaMult (
  cdCausaMULT INTEGER NOT NULL,
  nmCausaMULT VARCHAR(60),
  CONSTRAINT PK_EMRCAUSAMULT PRIMARY KEY (cdCausaMULT)
);

CREATE TABLE emrGrupoFormularioSalaMult (
  IDREGISTRO INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdSala INTEGER,
  Ordem INTEGER,
  CONSTRAINT PK_EMRGRUPOFORMULARIOSALAMULT PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrIdadeLeitaoMult (
  cdIdadeLeitao INTEGER NOT NULL,
  cdEmpresa INTEGER,
  nuDiasInicial INTEGER,
  nuDiasFinal INTEGER,
  nmIdadeLeitao VARCHAR(60),
  CONSTRAINT PK_EMRIDADELEITAOMULT PRIMARY KEY (cdIdadeLeitao)
);

CREATE TABLE emrInspetorMult (
  cdInspetor INTEGER NOT NULL,
  nmInspetor VARCHAR(60),
  CONSTRAINT PK_EMRINSPETORMULT PRIMARY KEY (cdInspetor)
);

CREATE TABLE efarProduto (
  cdProduto INTEGER NOT NULL,
  nmProduto VARCHAR(100),
  CONSTRAINT PK_EFARPRODUTO PRIMARY KEY (cdProduto)
);

CREATE TABLE efarMovProduto (
  cdMovProduto INTEGER NOT NULL,
  dtMovProduto DATE,
  flMovProduto VARCHAR(1),
  qtMovProduto DOUBLE PRECISION,
  vlUnitario DOUBLE PRECISION,
  cdEntidade INTEGER,
  cdNota INTEGER,
  cdProduto INTEGER,
  cdGranja INTEGER,
  CONSTRAINT PK_EFARMOVPRODUTO PRIMARY KEY (cdMovProduto)
);

CREATE TABLE efarMovRacao (
  cdMovRacao INTEGER NOT NULL,
  dtMovRacao DATE,
  flMovRacao VARCHAR(1),
  qtMovRacao DOUBLE PRECISION,
  vlUnitario DOUBLE PRECISION,
  vlCustoAtual DOUBLE PRECISION,
  cdEntidade INTEGER,
  cdNota INTEGER,
  cdEmpresa INTEGER,
  cdOrigem INTEGER,
  cdRacao INTEGER,
  cdComposicao INTEGER,
  dtRegistro DATE,
  cdSistema INTEGER,
  nuDocumento VARCHAR(30),
  cdGranja INTEGER,
  CONSTRAINT PK_EFARMOVRACAO PRIMARY KEY (cdMovRacao)
);

CREATE TABLE emrRacao (
  cdRacao INTEGER NOT NULL,
  nmRacao VARCHAR(60),
  CONSTRAINT PK_EMRRACAO PRIMARY KEY (cdRacao)
);

CREATE TABLE emrLancamentoRacao (
  cdLancamentoRacao INTEGER NOT NULL,
  cdRacao INTEGER,
  cdFase INTEGER,
  cdLote INTEGER,
  dtLancamento DATE,
  dtRegistro DATE,
  qtRacao DOUBLE PRECISION,
  cdMovRacao INTEGER,
  CONSTRAINT PK_EMRLANCAMENTORACAO PRIMARY KEY (cdLancamentoRacao)
);

CREATE TABLE efarEstoqueMinimoProduto (
  IDREGISTRO INTEGER NOT NULL,
  CDPRODUTO INTEGER,
  CDEMPRESA INTEGER,
  qtEstoqueMinimo DOUBLE PRECISION,
  CONSTRAINT PK_EFARESTOQUEMINIMOPRODUTO PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE efarComposicao (
  IDREGISTRO INTEGER NOT NULL,
  CDCOMPOSICAO INTEGER,
  cdMistura INTEGER,
  cdUsuario INTEGER,
  dtComposicao DATE,
  CONSTRAINT PK_EFARCOMPOSICAO PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrFormulaMistura (
  IDREGISTRO INTEGER NOT NULL,
  cdMistura INTEGER,
  cdProduto INTEGER,
  qtFormula DOUBLE PRECISION,
  CONSTRAINT PK_EMRFORMULAMISTURA PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrLogAlteracaoRacaoMistura (
  IDREGISTRO INTEGER NOT NULL,
  CDCOMPOSICAOOLD INTEGER,
  CDCOMPOSICAONEW INTEGER,
  CONSTRAINT PK_EMRLOGALTERACAORACAOMISTURA PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE efarFiltroOperacoes (
  cdFiltroOperacoes INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdProduto INTEGER,
  cdRacao INTEGER,
  cdEntidade INTEGER,
  CONSTRAINT PK_EFARFILTROOPERACOES PRIMARY KEY (cdFiltroOperacoes)
);

CREATE TABLE emrLancamentoMistura (
  IDREGISTRO INTEGER NOT NULL,
  cdLancamentoMistura INTEGER,
  cdMistura INTEGER,
  cdEmpresa INTEGER,
  dtLancamento DATE,
  qtMistura DOUBLE PRECISION,
  CONSTRAINT PK_EMRLANCAMENTOMISTURA PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE emrMistura (
  cdMistura INTEGER NOT NULL,
  nmMistura VARCHAR(60),
  CONSTRAINT PK_EMRMISTURA PRIMARY KEY (cdMistura)
);

CREATE TABLE efarFormula (
  cdFormula INTEGER NOT NULL,
  cdComposicao INTEGER,
  cdProduto INTEGER,
  qtFormula DOUBLE PRECISION,
  CONSTRAINT PK_EFARFORMULA PRIMARY KEY (cdFormula)
);

CREATE TABLE efarConfig (
  IDREGISTRO INTEGER NOT NULL,
  cdEmpresa INTEGER,
  CONSTRAINT PK_EFARCONFIG PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE evdVacina (
  cdVacina INTEGER NOT NULL,
  nmVacina VARCHAR(100),
  flTipo VARCHAR(1),
  unidadeCompra VARCHAR(30),
  unidadeConsumo VARCHAR(30),
  relacaoUnidade DOUBLE PRECISION,
  CONSTRAINT PK_EVDVACINA PRIMARY KEY (cdVacina)
);

CREATE TABLE evdLancamentoVacina (
  cdLancamentoVacina INTEGER NOT NULL,
  cdEmpresa INTEGER,
  cdVacina INTEGER,
  dtLancamento DATE,
  qtVacina DOUBLE PRECISION,
  vlUnitario DOUBLE PRECISION,
  vlCustoAtual DOUBLE PRECISION,
  flTipoLancamento VARCHAR(1),
  cdEntidade INTEGER,
  cdNota INTEGER,
  CONSTRAINT PK_EVDLANCAMENTOVACINA PRIMARY KEY (cdLancamentoVacina)
);

CREATE TABLE evdMaterial (
  cdMaterial INTEGER NOT NULL,
  nmMaterial VARCHAR(100),
  CONSTRAINT PK_EVDMATERIAL PRIMARY KEY (cdMaterial)
);

CREATE TABLE evdLancamentoMaterial (
  cdLancamentoMaterial INTEGER NOT NULL,
  cdMaterial INTEGER,
  qtMaterial DOUBLE PRECISION,
  CONSTRAINT PK_EVDLANCAMENTOMATERIAL PRIMARY KEY (cdLancamentoMaterial)
);

CREATE TABLE evdAuxEstoqueCustoVacina (
  IDREGISTRO INTEGER NOT NULL,
  cdAuto INTEGER,
  cdVacina INTEGER,
  dtLancamento DATE,
  qtEstoqueDia DOUBLE PRECISION,
  qtCompra DOUBLE PRECISION,
  vlUnitarioCompra DOUBLE PRECISION,
  vlCustoAtual DOUBLE PRECISION,
  relacaoUnidade DOUBLE PRECISION,
  qtEstoqueAtual DOUBLE PRECISION,
  CONSTRAINT PK_EVDAUXESTOQUECUSTOVACINA PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE evdEntidadeTipo (
  IDREGISTRO INTEGER NOT NULL,
  cdEntidade INTEGER,
  cdTipoEntidade INTEGER,
  CONSTRAINT PK_EVDENTIDADETIPO PRIMARY KEY (IDREGISTRO)
);

CREATE TABLE evdTipoEntidade (
  cdTipoEntidade INTEGER NOT NULL,
  nmTipoEntidade VARCHAR(60),
  CONSTRAINT PK_EVDTIPOENTIDADE PRIMARY KEY (cdTipoEntidade)
);

CREATE TABLE evdEmpresa (
  cdEmpresa INTEGER NOT NULL,
  nmEmpresa VARCHAR(60),
  CONSTRAINT PK_EVDEMPRESA PRIMARY KEY (cdEmpresa)
);

CREATE TABLE evdFiltro (
  cdFiltro INTEGER NOT NULL,
  CONSTRAINT PK_EVDFILTRO PRIMARY KEY (cdFiltro)
);
