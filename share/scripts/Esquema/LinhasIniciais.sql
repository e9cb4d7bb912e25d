-- Rows a new database starts with: installation control rows, the model farm 0 and the lookups.

INSERT INTO emrConfig (flEmpresaGlobalVisivel, flPainelVisivel, nuSerie, nuCasasDecVlCompraVacina, nuCasasDecQtCompraVacina, nuCasasDecVlVendaVacina, nuCasasDecQtVendaVacina, nuCasasDecVlCompraMaterial, flTipoBloqueio, tpUsuarioBloqueio, nuDiasDeBloqueio, FLLoginADWindows, FLBDMANUTENCAO, flIdioma, flquillet, dtUltimaAtualizacao) VALUES ('S', 'S', '', 2, 2, 2, 2, 2, 0, 1, 0, 'N', 'N', 0, 'N', CURRENT_DATE);
INSERT INTO emrConfigIntegradora (nmIntegradora, DataScript, flExportarDados) VALUES ('', '01.01.1900', 'N');
-- The font texts hold the statement terminator: this one ends with a caret.
SET TERM ^ ;
INSERT INTO evdPersonalizaRel (flCorRelatorio, flFontTitulo, flFontSubTitulo, flFormMargemTopo, flFormMargemBase, flFormMargemEsquerda, flFormMargemDireita) VALUES ('$00FFFFFF', 'Arial;12;clBlack;1', 'Arial;9;clBlack;0', 6.25, 6.25, 6.25, 6.25)^
SET TERM ; ^
INSERT INTO evdConfGraficoBase (DataInicial, DataFinal) VALUES (DATEADD(-1 YEAR TO CURRENT_DATE), CURRENT_DATE);

-- The super user. Its password is set at the first login: a row without one never logs in.
INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, deSenha, flCifrada, flStatus, flAtivo, cdEmpresa, flLogado) VALUES (0, 10, 'ADMINISTRADOR', NULL, 0, '1', 'S', 0, 'N');

INSERT INTO evdEntidade (cdEntidade, nmEntidade, nmFantasia, flTipoPessoa, flSituacao) VALUES (0, 'A PRÓPRIA GRANJA', 'A PRÓPRIA GRANJA', '2', 'A');
INSERT INTO evdPais (cdPais, nmPais) VALUES (1, 'BRASIL');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (1, 1, 'ACRE', 'AC');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (2, 1, 'ALAGOAS', 'AL');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (3, 1, 'AMAPÁ', 'AP');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (4, 1, 'AMAZONAS', 'AM');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (5, 1, 'BAHIA', 'BA');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (6, 1, 'CEARÁ', 'CE');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (7, 1, 'DISTRITO FEDERAL', 'DF');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (8, 1, 'ESPÍRITO SANTO', 'ES');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (9, 1, 'GOIÁS', 'GO');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (10, 1, 'MARANHÃO', 'MA');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (11, 1, 'MATO GROSSO', 'MT');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (12, 1, 'MATO GROSSO DO SUL', 'MS');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (13, 1, 'MINAS GERAIS', 'MG');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (14, 1, 'PARÁ', 'PA');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (15, 1, 'PARAÍBA', 'PB');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (16, 1, 'PARANÁ', 'PR');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (17, 1, 'PERNAMBUCO', 'PE');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (18, 1, 'PIAUÍ', 'PI');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (19, 1, 'RIO DE JANEIRO', 'RJ');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (20, 1, 'RIO GRANDE DO NORTE', 'RN');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (21, 1, 'RIO GRANDE DO SUL', 'RS');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (22, 1, 'RONDÔNIA', 'RO');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (23, 1, 'RORAIMA', 'RR');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (24, 1, 'SANTA CATARINA', 'SC');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (25, 1, 'SÃO PAULO', 'SP');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (26, 1, 'SERGIPE', 'SE');
INSERT INTO evdUF (cdUF, cdPais, nmUF, Sigla) VALUES (27, 1, 'TOCANTINS', 'TO');
INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, flTipoNota, flTipoPagamento) VALUES (-1, 0, '', 'S', 'X');

-- Model farm 0: every new farm copies its settings.
INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao, flAvaliacao, flNuMontas, flNuIntervaloMontas, flPesoMatriz, flEspessuraToucinhoMatriz, flScoreCorporalMatriz, flCoberturaLactacao, flControleMaternidade, flFuncHora, flLeitoesBaixaViabilidade, flTipificacaoCarcaca, nuDiasBanda, flPesoLeitoesParto, flPesoLeitoesDesmame, flLocalizacao, flHospital, flTipoCalculoConsumoRacao, flId1, flId2, flDigitacaoMatriz, flNome1, flNome2, flNome3, flNome4, flLoteDesmSemana, flLoteDesmTipo, flLoteDesmAno, flCalendario, flSemana1Ano, flInicioSemana, flVendeVacinaMedicamento, flVendeMaterial, flProducaoRacaoPeloConsumo, flConsumoRacaoPelaCompra, flConsumoVacinaPelaCompra, flConsumoMaterialPelaCompra, flParticipaRanking, flUtilizaEnqueteNorvia, flUtilizaExportadorNorviaQalvi, flUtilizaExportadorOsmarin, flUtilizaExportSaidaPlantel) VALUES (0, 'GRANJA MODELO', 'U', 'S', 'S', 'N', 'S', 'N', 'S', 'N', 3, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', '0', 'M', 'M', 'N', 'N', 'E', 'B', 'N', 'A', 'M', 'C', 'R', 'H', 'P', 'S', 2, 'G', '1', '1', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N');
INSERT INTO emrMetaSuino (cdMetaSuino, cdEmpresa, flUtilizaCorMetaMirel, CorAcimaMeta, CorAbaixoMeta, peRepeticaoCio_R, peAborto_R, peFalsaPrenhez_R, peMortalidade_R, peReposicao_R, peDescarte_R, peDescarteGest_R, peMortalidadeGest_R, peFemeaCoberta_R, peParicao_R, PartoFemeaAno_R, DesmamadoFemeaAno_R, IDCio_R, IDCobertura_R, DNP_R, DiasGestacao_R, DiasLactacao_R, nuCoberturaSemana_R, IdadeSelecaoLeitoa_R, IdadeCoberturaLeitoa_R, TempoMachoGranja_R, TotalNascidoVivo_M, TotalNascido_M, TotalDesmamado_M, peNatimorto_M, peMumificado_M, peMortoAoNascer_M, peMortalidade_M, PesoLeitaoNascimento_M, PesoLeitaoDesmame_M, GPD_M, IdadeDesmame_M) VALUES (0, 0, 'N', 1, 2, 8, 2, 1, 4, 45, 40, 2, 1, 95, 88, 2.4, 28, 5, 0, 40, 114, 21, 0, 160, 220, 2, 13, 14.5, 12, 5, 1.5, 1, 8, 1.4, 6, 0.23, 21);
UPDATE emrMetaSuino SET IdadeSaida_PC = 35, PesoSaida_PC = 9, GPD_PC = 0.3, Conversao_PC = 1.3, peMortalidade_PC = 1.5, IdadeSaida_C = 63, PesoSaida_C = 23, GPD_C = 0.45, Conversao_C = 1.5, peMortalidade_C = 2, IdadeSaida_RC = 110, PesoSaida_RC = 60, GPD_RC = 0.75, Conversao_RC = 2.1, peMortalidade_RC = 1.5, IdadeSaida_T = 160, PesoSaida_T = 120, GPD_T = 0.95, Conversao_T = 2.6, peMortalidade_T = 2, peTipificacao_T = 56, peBonificacao_T = 8, peTipificacao_C = 0, peBonificacao_C = 0 WHERE cdMetaSuino = 0;
INSERT INTO emrChecagensGranja (cdChecagensGranja, cdEmpresa, flMarras, flVazias, flGestantes, flLactantes, flDescartadas, flDescartados, flReprodutoresParados, flSaidaLotes, flEstoqueIngrediente, flEstoqueRacao, flEstoqueVacina, flEstoqueMaterial, IdadeMarra, nuDiasVazia, nuDiasGestante, nuDiasLactante, nuDiasDescartada, nuDiasDescartado, nuDiasParado, nuDiasSaidaLote) VALUES (0, 0, 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'N', 'N', 'N', 'N', 240, 15, 120, 30, 30, 30, 30, 180);
INSERT INTO efabConfig (cdConfig, cdEmpresa, flVendeI, flVendeN, flVendeR, flUtilizaNucleo, flProduzRacaoPeloConsumo, flControlaQualidade, flControlaRastreabilidade, vlPercVariacaoCompra, vlPeVendaI, vlPeVendaN, vlPeVendaR, flTipoCalcVendaI, flTipoCalcVendaN, flTipoCalcVendaR) VALUES (0, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 10, 10, 10, 10, 'C', 'C', 'C');
INSERT INTO efabEmpresa (cdEmpresa, nmEmpresa) VALUES (0, 'FÁBRICA DE RAÇÃO');

-- Phases 0 to 9.
INSERT INTO emrFase (cdFase, nmFase) VALUES (0, 'PLANTEL REPRODUTIVO');
INSERT INTO emrFase (cdFase, nmFase) VALUES (1, 'GESTACAO');
INSERT INTO emrFase (cdFase, nmFase) VALUES (2, 'MATERNIDADE');
INSERT INTO emrFase (cdFase, nmFase) VALUES (3, 'PRE-CRECHE');
INSERT INTO emrFase (cdFase, nmFase) VALUES (4, 'CRECHE');
INSERT INTO emrFase (cdFase, nmFase) VALUES (5, 'RECRIA');
INSERT INTO emrFase (cdFase, nmFase) VALUES (6, 'TERMINACAO');
INSERT INTO emrFase (cdFase, nmFase) VALUES (7, 'LEITOES DESCLASSIFICADOS');
INSERT INTO emrFase (cdFase, nmFase) VALUES (8, 'AVALIACAO');
INSERT INTO emrFase (cdFase, nmFase) VALUES (9, 'HOSPITAL');

-- Fixed lots and rooms of the model farm: evaluation and declassified animals.
INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (-1001, 0, 'AVALIAÇÃO', '0');
INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (-2000, 0, 'DESCLASSIFICADOS', '7');
INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase) VALUES (-2000, 0, 'DESCLASSIFICADOS', 0, 7);

-- Occurrence types: situation and reproductive state they give the animal, and their order in the history.
INSERT INTO emrTipoOcorrencia (cdTipoOcorrencia, nmTipoOcorrencia, flSituacao, flEstadoReprodutivo, Prioridade) VALUES (1, 'MORTE', 'M', NULL, 20);
INSERT INTO emrTipoOcorrencia (cdTipoOcorrencia, nmTipoOcorrencia, flSituacao, flEstadoReprodutivo, Prioridade) VALUES (2, 'DESCARTE', 'D', NULL, 21);
INSERT INTO emrTipoOcorrencia (cdTipoOcorrencia, nmTipoOcorrencia, flSituacao, flEstadoReprodutivo, Prioridade) VALUES (3, 'REPETIÇÃO DE CIO', 'A', 'V', 12);
INSERT INTO emrTipoOcorrencia (cdTipoOcorrencia, nmTipoOcorrencia, flSituacao, flEstadoReprodutivo, Prioridade) VALUES (4, 'ABORTO', 'A', 'V', 13);
INSERT INTO emrTipoOcorrencia (cdTipoOcorrencia, nmTipoOcorrencia, flSituacao, flEstadoReprodutivo, Prioridade) VALUES (5, 'CIO DE MARRÃ', 'A', 'V', 10);
INSERT INTO emrTipoOcorrencia (cdTipoOcorrencia, nmTipoOcorrencia, flSituacao, flEstadoReprodutivo, Prioridade) VALUES (6, 'DESCLASSIFICAÇÃO', 'A', NULL, 15);
INSERT INTO emrTipoOcorrencia (cdTipoOcorrencia, nmTipoOcorrencia, flSituacao, flEstadoReprodutivo, Prioridade) VALUES (7, 'FALSA PRENHEZ', 'A', 'V', 14);
INSERT INTO emrTipoOcorrencia (cdTipoOcorrencia, nmTipoOcorrencia, flSituacao, flEstadoReprodutivo, Prioridade) VALUES (8, 'SALTA CIO', 'A', 'V', 16);
INSERT INTO emrTipoOcorrencia (cdTipoOcorrencia, nmTipoOcorrencia, flSituacao, flEstadoReprodutivo, Prioridade) VALUES (9, 'PRÉ-DESCARTE', 'A', NULL, 17);

INSERT INTO emrTipoParto (cdTipoParto, nmTipoParto) VALUES (1, 'Normal');
INSERT INTO emrTipoParto (cdTipoParto, nmTipoParto) VALUES (2, 'Induzido');
INSERT INTO emrTipoParto (cdTipoParto, nmTipoParto) VALUES (3, 'Distócico');
INSERT INTO emrTipoParto (cdTipoParto, nmTipoParto) VALUES (4, 'Prematuro');
INSERT INTO emrTipoParto (cdTipoParto, nmTipoParto) VALUES (5, 'Prematuro e Distócico');
INSERT INTO emrTipoParto (cdTipoParto, nmTipoParto) VALUES (6, 'Induzido e Distócico');

-- Causes: flags of the animal kinds (gilt, sow, boar, suckling piglet, piglet, finishing pig) and the occurrence
-- types they apply to (1 death, 2 discard, 6 declassification). 1, 2 and 13 are the fixed reproductive causes.
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (1, 'REPETIÇÃO DE CIO', 'S', 'S', 'S', 'N', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (2, 'ABORTO', 'S', 'S', 'S', 'N', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (3, 'IDADE AVANÇADA', 'N', 'N', 'S', 'S', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (4, 'BAIXA PRODUTIVIDADE', 'N', 'N', 'S', 'S', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (5, 'PROBLEMAS DE APRUMO', 'N', 'S', 'S', 'S', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (6, 'ANESTRO', 'S', 'S', 'N', 'N', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (7, 'CORRIMENTO VAGINAL', 'S', 'S', 'S', 'N', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (8, 'PROLAPSO', 'N', 'S', 'S', 'N', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (9, 'MASTITE', 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (10, 'LESÃO DE CASCO', 'N', 'S', 'S', 'S', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (11, 'BAIXA LIBIDO', 'S', 'N', 'N', 'S', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (12, 'SÊMEN DE MÁ QUALIDADE', 'S', 'N', 'N', 'S', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (13, 'FALSA PRENHEZ', 'S', 'S', 'S', 'N', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (14, 'ESMAGAMENTO', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (15, 'INANIÇÃO', 'N', 'N', 'N', 'N', 'S', 'S', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (16, 'DIARREIA', 'N', 'N', 'N', 'N', 'S', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (17, 'PNEUMONIA', 'N', 'N', 'S', 'S', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (18, 'REFUGO', 'N', 'N', 'N', 'N', 'S', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (19, 'HÉRNIA', 'N', 'N', 'N', 'N', 'S', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (20, 'CANIBALISMO', 'N', 'N', 'N', 'N', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (21, 'MENINGITE', 'N', 'N', 'N', 'N', 'S', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (22, 'ÚLCERA GÁSTRICA', 'N', 'S', 'S', 'S', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (23, 'TORÇÃO INTESTINAL', 'N', 'S', 'S', 'S', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (24, 'PARTO DISTÓCICO', 'N', 'S', 'S', 'N', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (25, 'HEMORRAGIA', 'N', 'S', 'S', 'S', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (26, 'MORTE SÚBITA', 'N', 'S', 'S', 'S', 'S', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (27, 'ARTRITE', 'N', 'S', 'S', 'S', 'S', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (28, 'DOENÇA DE EDEMA', 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (29, 'ESTREPTOCOCOSE', 'N', 'N', 'N', 'N', 'S', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (30, 'ACIDENTE', 'N', 'S', 'S', 'S', 'S', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (31, 'PROBLEMAS CARDÍACOS', 'N', 'S', 'S', 'S', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (32, 'CAUDOFAGIA', 'N', 'N', 'N', 'N', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (33, 'BAIXO PESO', 'N', 'N', 'N', 'N', 'S', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (34, 'MALFORMAÇÃO', 'N', 'N', 'N', 'N', 'S', 'S', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (35, 'CAQUEXIA', 'N', 'S', 'S', 'S', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (36, 'INFECÇÃO URINÁRIA', 'N', 'S', 'S', 'N', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (37, 'AGRESSIVIDADE', 'N', 'S', 'S', 'S', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (38, 'PROBLEMAS DE TETAS', 'N', 'S', 'S', 'N', 'N', 'N', 'N', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (39, 'ERISIPELA', 'N', 'S', 'S', 'S', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (40, 'CIRCOVIROSE', 'N', 'N', 'N', 'N', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (41, 'ILEÍTE', 'N', 'N', 'N', 'N', 'N', 'S', 'S', 'A');
INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo, flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado, flSituacao) VALUES (42, 'OUTRAS', 'N', 'S', 'S', 'S', 'S', 'S', 'S', 'A');
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (1, 3, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (2, 4, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (3, 5, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (4, 5, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (5, 6, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (6, 7, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (7, 8, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (8, 8, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (9, 9, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (10, 9, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (11, 10, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (12, 10, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (13, 11, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (14, 12, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (15, 14, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (16, 15, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (17, 16, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (18, 16, 6);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (19, 17, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (20, 17, 6);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (21, 18, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (22, 18, 6);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (23, 19, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (24, 19, 6);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (25, 20, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (26, 21, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (27, 22, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (28, 23, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (29, 24, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (30, 24, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (31, 25, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (32, 26, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (33, 27, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (34, 27, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (35, 27, 6);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (36, 28, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (37, 29, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (38, 30, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (39, 30, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (40, 31, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (41, 32, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (42, 32, 6);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (43, 33, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (44, 33, 6);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (45, 34, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (46, 34, 6);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (47, 35, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (48, 35, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (49, 36, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (50, 36, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (51, 37, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (52, 38, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (53, 39, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (54, 40, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (55, 40, 6);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (56, 41, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (57, 41, 6);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (58, 42, 1);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (59, 42, 2);
INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (60, 42, 6);

-- Account groups and the system accounts (up to 13 are kept out of note lines).
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (1, 'RECEITAS COM VENDA DE ANIMAIS', 'E');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (2, 'OUTRAS RECEITAS', 'E');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (3, 'COMPRA DE ANIMAIS', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (4, 'ALIMENTAÇÃO', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (5, 'MEDICAMENTOS E VACINAS', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (6, 'MÃO DE OBRA', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (7, 'ENERGIA E COMBUSTÍVEL', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (8, 'MANUTENÇÃO', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (9, 'INSEMINAÇÃO E GENÉTICA', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (10, 'TRANSPORTE', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (11, 'ASSISTÊNCIA TÉCNICA', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (12, 'IMPOSTOS E TAXAS', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (13, 'DESPESAS ADMINISTRATIVAS', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (14, 'DESPESAS FINANCEIRAS', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (15, 'MATERIAIS', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (16, 'INVESTIMENTOS', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (17, 'RECEITAS FINANCEIRAS', 'E');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (18, 'OUTRAS DESPESAS', 'S');
INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (31, 'FÁBRICA DE RAÇÃO');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (0, 0, 'SEM CONTA', 2, 'E');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (1, 1, 'VENDA DE TERMINADOS', 1, 'E');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (2, 2, 'VENDA DE LEITÕES', 1, 'E');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (3, 3, 'COMPRA DE LEITÕES', 3, 'S');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (4, 4, 'CARCAÇA DE MATRIZ', 1, 'E');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (5, 5, 'CARCAÇA DE REPRODUTOR', 1, 'E');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (6, 6, 'VENDA DE LOTES E OUTRAS SAÍDAS', 1, 'E');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (7, 7, 'VENDA DE ANIMAIS DE RECRIA E T', 1, 'E');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (8, 8, 'MEDICAMENTOS E VACINAS', 5, 'S');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (9, 9, 'COMPRA DE RAÇÃO', 4, 'S');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (10, 10, 'COMPRA DE REPRODUTORES', 3, 'S');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (11, 11, 'VENDA DE DESCARTE', 1, 'E');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (12, 12, 'COMPRA DE SÊMEN', 9, 'S');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (13, 13, 'VENDA DE RAÇÃO', 2, 'E');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (14, 14, 'SALÁRIOS', 6, 'S');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (15, 15, 'ENERGIA ELÉTRICA', 7, 'S');
INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (16, 16, 'MANUTENÇÃO DE INSTALAÇÕES', 8, 'S');

INSERT INTO emrUnidade (cdUnidade, nmUnidade, Genero, Prioridade, nuCasasDecimaisValorCompra, nuCasasDecimaisValorVenda, nuCasasDecimaisQuantidadeCompra, nuCasasDecimaisQuantidadeVenda) VALUES (1, 'dose', 'F', 1, 2, 2, 2, 2);
INSERT INTO emrUnidade (cdUnidade, nmUnidade, Genero, Prioridade, nuCasasDecimaisValorCompra, nuCasasDecimaisValorVenda, nuCasasDecimaisQuantidadeCompra, nuCasasDecimaisQuantidadeVenda) VALUES (2, 'ml', 'M', 2, 2, 2, 2, 2);
INSERT INTO emrUnidade (cdUnidade, nmUnidade, Genero, Prioridade, nuCasasDecimaisValorCompra, nuCasasDecimaisValorVenda, nuCasasDecimaisQuantidadeCompra, nuCasasDecimaisQuantidadeVenda) VALUES (3, 'frasco', 'M', 3, 2, 2, 2, 2);
INSERT INTO emrUnidade (cdUnidade, nmUnidade, Genero, Prioridade, nuCasasDecimaisValorCompra, nuCasasDecimaisValorVenda, nuCasasDecimaisQuantidadeCompra, nuCasasDecimaisQuantidadeVenda) VALUES (4, 'kg', 'M', 4, 2, 2, 2, 2);
INSERT INTO emrUnidade (cdUnidade, nmUnidade, Genero, Prioridade, nuCasasDecimaisValorCompra, nuCasasDecimaisValorVenda, nuCasasDecimaisQuantidadeCompra, nuCasasDecimaisQuantidadeVenda) VALUES (5, 'unidade', 'F', 5, 2, 2, 2, 2);
INSERT INTO emrUnidade (cdUnidade, nmUnidade, Genero, Prioridade, nuCasasDecimaisValorCompra, nuCasasDecimaisValorVenda, nuCasasDecimaisQuantidadeCompra, nuCasasDecimaisQuantidadeVenda) VALUES (6, 'litro', 'M', 6, 2, 2, 2, 2);

-- Tasks of the work schedule: quantity, animal kinds (gilt, gestating, empty, lactating, piglet) and phases.
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (1, 'RAÇÃO', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (2, 'VACINAÇÃO', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (3, 'MEDICAÇÃO', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (4, 'PESAGEM', 'S', 'S', 'N', 'N', 'N', 'S', 'N', 'S', 'S', 'S', 'S', 'S');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (5, 'CORTE DE DENTES', 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'S', 'N', 'N', 'N', 'N');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (6, 'CORTE DE CAUDA', 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'S', 'N', 'N', 'N', 'N');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (7, 'CASTRAÇÃO', 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'S', 'N', 'N', 'N', 'N');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (8, 'APLICAÇÃO DE FERRO', 'S', 'N', 'N', 'N', 'N', 'S', 'N', 'S', 'N', 'N', 'N', 'N');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (9, 'DIAGNÓSTICO DE GESTAÇÃO', 'N', 'N', 'S', 'N', 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'N');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (10, 'TRANSFERÊNCIA PARA MATERNIDADE', 'N', 'N', 'S', 'N', 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'N');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (11, 'LIMPEZA E DESINFECÇÃO', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 'S', 'S', 'S', 'S', 'S');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (12, 'VERMIFUGAÇÃO', 'S', 'S', 'S', 'S', 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'N');
INSERT INTO emrTarefaPlanilhaTrabalho (cdTarefaPlanilhaTrabalho, nmTarefa, flQuantidade, flLeitoa, flGestante, flVazia, flLactante, flLeitao, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao) VALUES (13, 'ESTIMULAÇÃO DE CIO', 'N', 'S', 'N', 'S', 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'N');
INSERT INTO emrTarefaTipoAnimal (cdTarefaTipoAnimal, cdFase, flAnimal, nmIntervalo, unidade) VALUES (1, 1, 'G', 'DIAS APÓS A COBERTURA', 'dias');
INSERT INTO emrTarefaTipoAnimal (cdTarefaTipoAnimal, cdFase, flAnimal, nmIntervalo, unidade) VALUES (2, 1, 'M', 'IDADE DA LEITOA', 'dias');
INSERT INTO emrTarefaTipoAnimal (cdTarefaTipoAnimal, cdFase, flAnimal, nmIntervalo, unidade) VALUES (3, 1, 'V', 'DIAS APÓS O DESMAME', 'dias');
INSERT INTO emrTarefaTipoAnimal (cdTarefaTipoAnimal, cdFase, flAnimal, nmIntervalo, unidade) VALUES (4, 2, 'L', 'DIAS APÓS O PARTO', 'dias');
INSERT INTO emrTarefaTipoAnimal (cdTarefaTipoAnimal, cdFase, flAnimal, nmIntervalo, unidade) VALUES (5, 2, 'C', 'IDADE DOS LEITÕES', 'dias');
INSERT INTO emrTarefaTipoAnimal (cdTarefaTipoAnimal, cdFase, flAnimal, nmIntervalo, unidade) VALUES (6, 3, 'C', 'IDADE DOS LEITÕES', 'dias');
INSERT INTO emrTarefaTipoAnimal (cdTarefaTipoAnimal, cdFase, flAnimal, nmIntervalo, unidade) VALUES (7, 4, 'C', 'IDADE DOS LEITÕES', 'dias');
INSERT INTO emrTarefaTipoAnimal (cdTarefaTipoAnimal, cdFase, flAnimal, nmIntervalo, unidade) VALUES (8, 5, 'C', 'IDADE DOS LEITÕES', 'dias');
INSERT INTO emrTarefaTipoAnimal (cdTarefaTipoAnimal, cdFase, flAnimal, nmIntervalo, unidade) VALUES (9, 6, 'C', 'IDADE DOS LEITÕES', 'dias');

INSERT INTO emrEstoqueMatrizSituacaoIdeal (cdEstoqueMatrizSituacaoIdeal, Ciclo, peIdeal) VALUES (0, '0', 18);
INSERT INTO emrEstoqueMatrizSituacaoIdeal (cdEstoqueMatrizSituacaoIdeal, Ciclo, peIdeal) VALUES (1, '1', 17);
INSERT INTO emrEstoqueMatrizSituacaoIdeal (cdEstoqueMatrizSituacaoIdeal, Ciclo, peIdeal) VALUES (2, '2', 15);
INSERT INTO emrEstoqueMatrizSituacaoIdeal (cdEstoqueMatrizSituacaoIdeal, Ciclo, peIdeal) VALUES (3, '3', 14);
INSERT INTO emrEstoqueMatrizSituacaoIdeal (cdEstoqueMatrizSituacaoIdeal, Ciclo, peIdeal) VALUES (4, '4', 12);
INSERT INTO emrEstoqueMatrizSituacaoIdeal (cdEstoqueMatrizSituacaoIdeal, Ciclo, peIdeal) VALUES (5, '5', 10);
INSERT INTO emrEstoqueMatrizSituacaoIdeal (cdEstoqueMatrizSituacaoIdeal, Ciclo, peIdeal) VALUES (6, '6', 8);
INSERT INTO emrEstoqueMatrizSituacaoIdeal (cdEstoqueMatrizSituacaoIdeal, Ciclo, peIdeal) VALUES (7, '> 7', 6);

-- Validation limits: form, phase, field, permitted and acceptable range, and the standard range.
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (2, 'fmrCadMatrizIAE', 0, 'PesoEntrada', 50, 250, 90, 160, 50, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (3, 'fmrCadMatrizIAE', 0, 'IdadeEntrada', 100, 400, 150, 220, 100, 400);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (13, 'fmrCadCoberturaIAE', 1, 'DiasVazia', 0, 365, 0, 30, 0, 365);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (14, 'fmrCadCoberturaIAE', 1, 'Nasc_CoberturaMarra', 150, 400, 200, 260, 150, 400);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (17, 'fmrCadCoberturaIAE', 1, 'IntervaloDesmameCio', 0, 180, 3, 10, 0, 180);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (18, 'fmrCadCoberturaIAE', 1, 'Desmame_Cobertura', 0, 365, 3, 15, 0, 365);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (19, 'fmrCadOcorrenciaIAE', 1, 'RepeticaoCio', 10, 120, 18, 24, 10, 120);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (22, 'fmrCadOcorrenciaIAE', 1, 'RepeticaoCioIrregular', 10, 120, 25, 45, 10, 120);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (23, 'fmrCadOcorrenciaIAE', 1, 'Aborto', 20, 113, 30, 110, 20, 113);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (38, 'fmrCadDesmameIAE', 2, 'IdadeMedia', 1, 60, 18, 28, 1, 60);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (39, 'fmrCadMovimentacaoLeitaoIAE', 3, 'PesoMedio', 1, 150, 5, 120, 1, 150);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (40, 'fmrCadMovimentacaoLeitaoIAE', 3, 'IdadeMedia', 1, 250, 20, 180, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (41, 'fmrCadMovimentacaoLeitaoIAE', 4, 'PesoMedio', 1, 150, 5, 120, 1, 150);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (42, 'fmrCadMovimentacaoLeitaoIAE', 4, 'IdadeMedia', 1, 250, 20, 180, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (43, 'fmrCadMovimentacaoLeitaoIAE', 5, 'PesoMedio', 1, 150, 5, 120, 1, 150);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (44, 'fmrCadMovimentacaoLeitaoIAE', 5, 'IdadeMedia', 1, 250, 20, 180, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (45, 'fmrCadMovimentacaoLeitaoIAE', 6, 'PesoMedio', 1, 150, 5, 120, 1, 150);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (46, 'fmrCadMovimentacaoLeitaoIAE', 6, 'IdadeMedia', 1, 250, 20, 180, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (49, 'fmrCadMovimentacaoLeitaoIAE', 3, 'PesoMedioSaida', 1, 200, 8, 130, 1, 200);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (50, 'fmrCadMovimentacaoLeitaoIAE', 3, 'IdadeMediaSaida', 1, 250, 25, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (51, 'fmrCadMovimentacaoLeitaoIAE', 4, 'PesoMedioSaida', 1, 200, 8, 130, 1, 200);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (52, 'fmrCadMovimentacaoLeitaoIAE', 4, 'IdadeMediaSaida', 1, 250, 25, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (53, 'fmrCadMovimentacaoLeitaoIAE', 5, 'PesoMedioSaida', 1, 200, 8, 130, 1, 200);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (54, 'fmrCadMovimentacaoLeitaoIAE', 5, 'IdadeMediaSaida', 1, 250, 25, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (55, 'fmrCadMovimentacaoLeitaoIAE', 6, 'PesoMedioSaida', 1, 200, 8, 130, 1, 200);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (56, 'fmrCadMovimentacaoLeitaoIAE', 6, 'IdadeMediaSaida', 1, 250, 25, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (57, 'fmrCadMovimentacaoLeitaoIAE', 3, 'PesoMedioSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (58, 'fmrCadMovimentacaoLeitaoIAE', 4, 'IdadeMediaSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (59, 'fmrCadMovimentacaoLeitaoIAE', 5, 'PesoMedioSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (60, 'fmrCadMovimentacaoLeitaoIAE', 6, 'IdadeMediaSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (61, 'fmrCadMovimentacaoLeitaoIAE', 3, 'PesoMedioSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (62, 'fmrCadMovimentacaoLeitaoIAE', 4, 'IdadeMediaSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (63, 'fmrCadMovimentacaoLeitaoIAE', 5, 'PesoMedioSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (64, 'fmrCadMovimentacaoLeitaoIAE', 6, 'IdadeMediaSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (65, 'fmrCadMovimentacaoLeitaoIAE', 3, 'PesoMedioSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (66, 'fmrCadMovimentacaoLeitaoIAE', 4, 'IdadeMediaSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (67, 'fmrCadMovimentacaoLeitaoIAE', 5, 'PesoMedioSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (68, 'fmrCadMovimentacaoLeitaoIAE', 6, 'IdadeMediaSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (69, 'fmrCadMovimentacaoLeitaoIAE', 3, 'PesoMedioSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (70, 'fmrCadMovimentacaoLeitaoIAE', 4, 'IdadeMediaSaida', 1, 250, 5, 190, 1, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (80, 'fmrCadVendaIAE', 6, 'PesoVenda', 10, 200, 90, 130, 10, 200);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (97, 'fmrCadOcorrenciaIAE', 1, 'FalsaPrenhez', 20, 140, 30, 120, 20, 140);
-- The mating's interval, weight and backfat rows, and the rows of the events after a mating it tests.
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (300, 'fmrCadCoberturaIAE', 1, 'RepCio_Cobertura', 0, 60, 0, 5, 0, 60);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (301, 'fmrCadCoberturaIAE', 1, 'Aborto_Cobertura', 0, 180, 5, 30, 0, 180);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (302, 'fmrCadCoberturaIAE', 1, 'CioMarra_Cobertura', 0, 120, 18, 45, 0, 120);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (303, 'fmrCadCoberturaIAE', 1, 'Cobertura_Cobertura', 1, 200, 18, 25, 1, 200);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (304, 'fmrCadCoberturaIAE', 1, 'PesoMatriz', 80, 400, 150, 300, 80, 400);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (305, 'fmrCadCoberturaIAE', 1, 'PesoMarra', 60, 250, 120, 180, 60, 250);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (306, 'fmrCadCoberturaIAE', 1, 'EspessuraToucinhoMatriz', 5, 40, 12, 22, 5, 40);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (307, 'fmrCadRepeticaoCioIAE', 1, 'Cobertura_RepCio', 10, 120, 18, 24, 10, 120);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (308, 'fmrCadAbortoIAE', 1, 'Cobertura_Aborto', 20, 113, 30, 110, 20, 113);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (309, 'fmrCadFalsaPrenhezIAE', 1, 'Cobertura_FalsaPrenhez', 20, 140, 30, 120, 20, 140);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (310, 'fmrCadPartoIAE', 2, 'GestacaoPrematura', 100, 125, 105, 112, 100, 125);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (311, 'fmrCadPartoIAE', 2, 'GestacaoNormal', 100, 125, 113, 118, 100, 125);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (312, 'fmrCadCioMarraIAE', 0, 'Entrada_CioMarra', 0, 365, 0, 90, 0, 365);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (313, 'fmrCadCioMarraIAE', 0, 'CioMarra_CioMarra', 1, 365, 17, 25, 1, 365);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (314, 'fmrCadSaltaCioIAE', 1, 'Vazia_SaltaCio', 0, 365, 15, 30, 0, 365);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (315, 'fmrCadSaltaCioIAE', 1, 'Lactante_SaltaCio', 0, 365, 15, 40, 0, 365);
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (98, 'fmrCadMorteMaternidadeIAE', 2, 'IdadeMedia', 0, 60, 0, 35, 0, 60);
-- Sow and boar sale: the exit weight of one animal.
INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt) VALUES (440, 'fmrCadVendaIAE', 0, 'PesoSaida', 30, 500, 90, 350, 30, 500);

-- Access tree: the root, and the parents of the per-farm items the program adds.
INSERT INTO evdItemAcesso (cdItemAcesso, cdSistema, cdItemPai, deItemAcesso, cdControle, flExclusivoSuper, nmItemAcesso, flTipoItemAcesso) VALUES (1, 10, 0, 'MIREL', 255, 'N', 'MIREL', 'M');
INSERT INTO evdItemAcesso (cdItemAcesso, cdSistema, cdItemPai, deItemAcesso, cdControle, flExclusivoSuper, nmItemAcesso, flTipoItemAcesso) VALUES (2000, 10, 1, 'GRANJAS', 255, 'N', 'GRANJAS', 'G');
INSERT INTO evdItemAcesso (cdItemAcesso, cdSistema, cdItemPai, deItemAcesso, cdControle, flExclusivoSuper, nmItemAcesso, flTipoItemAcesso) VALUES (3000, 10, 1, '[gMaternidade] POR GRANJA', 255, 'N', 'MATERNIDADE', 'G');

INSERT INTO emrAgenda (cdAgenda, cdEmpresa, dtRegistro, Compromisso, flCompromissoFixo) VALUES (-1, 0, CURRENT_DATE, 'Fazer cópia de segurança', 'S');
INSERT INTO emrAgenda (cdAgenda, cdEmpresa, dtRegistro, Compromisso, flCompromissoFixo) VALUES (-2, 0, CURRENT_DATE, 'Visualizar as tarefas da granja', 'S');

-- Value-range sets of the grouped reports: five closed ranges and an open sixth ending at 1000.
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('CCO', 1, 0, 1, '0 a 1 ciclo');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('CCO', 2, 1, 2, '1 a 2 ciclo');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('CCO', 3, 2, 4, '2 a 4 ciclo');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('CCO', 4, 4, 6, '4 a 6 ciclo');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('CCO', 5, 6, 8, '6 a 8 ciclo');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('CCO', 6, 8, 1000, 'acima de 8 ciclo');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IDC', 1, 0, 4, '0 a 4 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IDC', 2, 4, 8, '4 a 8 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IDC', 3, 8, 12, '8 a 12 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IDC', 4, 12, 21, '12 a 21 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IDC', 5, 21, 35, '21 a 35 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IDC', 6, 35, 1000, 'acima de 35 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGR', 1, 0, 17, '0 a 17 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGR', 2, 17, 25, '17 a 25 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGR', 3, 25, 40, '25 a 40 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGR', 4, 40, 60, '40 a 60 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGR', 5, 60, 90, '60 a 90 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGR', 6, 90, 1000, 'acima de 90 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGA', 1, 0, 30, '0 a 30 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGA', 2, 30, 50, '30 a 50 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGA', 3, 50, 70, '50 a 70 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGA', 4, 70, 90, '70 a 90 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGA', 5, 90, 114, '90 a 114 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGA', 6, 114, 1000, 'acima de 114 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGP', 1, 0, 30, '0 a 30 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGP', 2, 30, 50, '30 a 50 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGP', 3, 50, 70, '50 a 70 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGP', 4, 70, 90, '70 a 90 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGP', 5, 90, 114, '90 a 114 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGP', 6, 114, 1000, 'acima de 114 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGT', 1, 0, 30, '0 a 30 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGT', 2, 30, 50, '30 a 50 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGT', 3, 50, 70, '50 a 70 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGT', 4, 70, 90, '70 a 90 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGT', 5, 90, 114, '90 a 114 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGT', 6, 114, 1000, 'acima de 114 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DLD', 1, 0, 14, '0 a 14 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DLD', 2, 14, 19, '14 a 19 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DLD', 3, 19, 23, '19 a 23 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DLD', 4, 23, 28, '23 a 28 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DLD', 5, 28, 35, '28 a 35 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DLD', 6, 35, 1000, 'acima de 35 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IM', 1, 0, 21, '0 a 21 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IM', 2, 21, 63, '21 a 63 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IM', 3, 63, 110, '63 a 110 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IM', 4, 110, 150, '110 a 150 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IM', 5, 150, 180, '150 a 180 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IM', 6, 180, 1000, 'acima de 180 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IMM', 1, 0, 200, '0 a 200 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IMM', 2, 200, 230, '200 a 230 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IMM', 3, 230, 260, '230 a 260 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IMM', 4, 260, 300, '260 a 300 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IMM', 5, 300, 365, '300 a 365 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IMM', 6, 365, 1000, 'acima de 365 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IPC', 1, 0, 180, '0 a 180 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IPC', 2, 180, 210, '180 a 210 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IPC', 3, 210, 240, '210 a 240 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IPC', 4, 240, 270, '240 a 270 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IPC', 5, 270, 300, '270 a 300 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IPC', 6, 300, 1000, 'acima de 300 dias');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLD', 1, 0, 6, '0 a 6 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLD', 2, 6, 9, '6 a 9 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLD', 3, 9, 11, '9 a 11 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLD', 4, 11, 13, '11 a 13 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLD', 5, 13, 15, '13 a 15 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLD', 6, 15, 1000, 'acima de 15 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLV', 1, 0, 6, '0 a 6 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLV', 2, 6, 9, '6 a 9 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLV', 3, 9, 11, '9 a 11 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLV', 4, 11, 13, '11 a 13 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLV', 5, 13, 15, '13 a 15 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('NLV', 6, 15, 1000, 'acima de 15 leitões');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PNV', 1, 0, 0.8, '0 a 0.8 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PNV', 2, 0.8, 1.1, '0.8 a 1.1 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PNV', 3, 1.1, 1.4, '1.1 a 1.4 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PNV', 4, 1.4, 1.7, '1.4 a 1.7 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PNV', 5, 1.7, 2.0, '1.7 a 2 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PNV', 6, 2, 1000, 'acima de 2 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PSD', 1, 0, 4, '0 a 4 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PSD', 2, 4, 5, '4 a 5 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PSD', 3, 5, 6, '5 a 6 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PSD', 4, 6, 7, '6 a 7 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PSD', 5, 7, 8, '7 a 8 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PSD', 6, 8, 1000, 'acima de 8 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PCM', 1, 0, 150, '0 a 150 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PCM', 2, 150, 180, '150 a 180 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PCM', 3, 180, 210, '180 a 210 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PCM', 4, 210, 240, '210 a 240 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PCM', 5, 240, 270, '240 a 270 kg');
INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('PCM', 6, 270, 1000, 'acima de 270 kg');

-- Data-collection worksheets and their columns: the dated update script writes them (section 20/12/2026).

-- The three lot-worksheet models with the worksheet screen's defaults for a farm that ends in finishing:
-- the task list and six blocks of lines, no phase transfers and one more sale line in finishing.
INSERT INTO emrModeloFormularioLote (cdModelo, nmModelo) VALUES (1, 'Modelo 1');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (1, 1, 'Tarefas', 0, 0, 0, 0, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (1, 2, 'Morte', 4, 4, 4, 4, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (1, 3, 'TransfLote', 2, 2, 2, 2, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (1, 4, 'TransfFase', 1, 1, 1, 0, 'S', 'S', 'S', 'N');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (1, 5, 'Venda', 6, 6, 6, 7, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (1, 6, 'VacinaMedicamento', 4, 4, 4, 4, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (1, 7, 'Racao', 4, 4, 4, 4, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (1, 8, 'Acompanhamento', 0, 0, 0, 0, 'N', 'N', 'N', 'N');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (1, 9, 'Anotacoes', 0, 0, 0, 0, 'N', 'N', 'N', 'N');
INSERT INTO emrModeloFormularioLote (cdModelo, nmModelo) VALUES (2, 'Modelo 2');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (2, 1, 'Tarefas', 0, 0, 0, 0, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (2, 2, 'Morte', 4, 4, 4, 4, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (2, 3, 'TransfLote', 2, 2, 2, 2, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (2, 4, 'TransfFase', 1, 1, 1, 0, 'S', 'S', 'S', 'N');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (2, 5, 'Venda', 6, 6, 6, 7, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (2, 6, 'VacinaMedicamento', 4, 4, 4, 4, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (2, 7, 'Racao', 4, 4, 4, 4, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (2, 8, 'Acompanhamento', 0, 0, 0, 0, 'N', 'N', 'N', 'N');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (2, 9, 'Anotacoes', 0, 0, 0, 0, 'N', 'N', 'N', 'N');
INSERT INTO emrModeloFormularioLote (cdModelo, nmModelo) VALUES (3, 'Modelo 3');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (3, 1, 'Tarefas', 0, 0, 0, 0, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (3, 2, 'Morte', 4, 4, 4, 4, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (3, 3, 'TransfLote', 2, 2, 2, 2, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (3, 4, 'TransfFase', 1, 1, 1, 0, 'S', 'S', 'S', 'N');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (3, 5, 'Venda', 6, 6, 6, 7, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (3, 6, 'VacinaMedicamento', 4, 4, 4, 4, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (3, 7, 'Racao', 4, 4, 4, 4, 'S', 'S', 'S', 'S');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (3, 8, 'Acompanhamento', 0, 0, 0, 0, 'N', 'N', 'N', 'N');
INSERT INTO emrConfigFormularioLote (cdModelo, cdConfigFormularioLote, stGrupo, nuLinhas3, nuLinhas4, nuLinhas5, nuLinhas6, flVisivel3, flVisivel4, flVisivel5, flVisivel6) VALUES (3, 9, 'Anotacoes', 0, 0, 0, 0, 'N', 'N', 'N', 'N');

INSERT INTO efabGrupoIngrediente (cdGrupoIngrediente, nmGrupoIngrediente) VALUES (1, 'MACROINGREDIENTES');
INSERT INTO efabGrupoIngrediente (cdGrupoIngrediente, nmGrupoIngrediente) VALUES (2, 'MICROINGREDIENTES');
INSERT INTO efabGrupoIngrediente (cdGrupoIngrediente, nmGrupoIngrediente) VALUES (3, 'MEDICAMENTOS');
INSERT INTO efabGrupoRacao (cdGrupoRacao, nmGrupoRacao) VALUES (1, 'NÚCLEOS');
INSERT INTO efabGrupoRacao (cdGrupoRacao, nmGrupoRacao) VALUES (2, 'RAÇÕES');

SET TERM ^ ;
-- Day and month series of the grouped queries.
EXECUTE BLOCK AS
DECLARE VARIABLE M INTEGER = 1;
DECLARE VARIABLE D INTEGER;
BEGIN
  WHILE (M <= 12) DO
  BEGIN
    D = 1;
    WHILE (D <= 31) DO
    BEGIN
      INSERT INTO emrDias (Mes, Dia) VALUES (:M, :D);
      D = D + 1;
    END
    M = M + 1;
  END
END^
-- Growth curves of the model farm: daily gain by age, weekly weight, feed by conversion.
EXECUTE BLOCK AS
DECLARE VARIABLE DIA INTEGER = 1;
DECLARE VARIABLE GPD DOUBLE PRECISION;
DECLARE VARIABLE CONV DOUBLE PRECISION;
DECLARE VARIABLE PESO DOUBLE PRECISION = 1.4;
BEGIN
  INSERT INTO emrTabelaCrescimento (cdTabelaCrescimento, cdEmpresa, Semana, Dias, Peso, GPD, Consumo)
  VALUES (1, 0, 0, 0, 1.4, 0, 0);
  WHILE (DIA <= 182) DO
  BEGIN
    GPD = CASE WHEN DIA <= 21 THEN 0.22 WHEN DIA <= 42 THEN 0.3 WHEN DIA <= 63 THEN 0.45
               WHEN DIA <= 100 THEN 0.7 WHEN DIA <= 140 THEN 0.88 ELSE 0.95 END;
    CONV = CASE WHEN DIA <= 21 THEN 0 WHEN DIA <= 63 THEN 1.5 WHEN DIA <= 100 THEN 2.1 ELSE 2.7 END;
    PESO = PESO + GPD;
    INSERT INTO emrTabelaCrescimentoPorDia (cdTabelaCrescimentoPorDia, cdEmpresa, Semana, Dias, GPD, Consumo)
    VALUES (:DIA, 0, (:DIA - 1) / 7 + 1, :DIA, :GPD, :GPD * :CONV);
    IF (MOD(DIA, 7) = 0) THEN
      INSERT INTO emrTabelaCrescimento (cdTabelaCrescimento, cdEmpresa, Semana, Dias, Peso, GPD, Consumo)
      VALUES (:DIA / 7 + 1, 0, :DIA / 7, :DIA, :PESO, :GPD, :GPD * :CONV * 7);
    DIA = DIA + 1;
  END
END^
SET TERM ; ^

-- Every key generator starts after the codes the rows above took (the key is the table's first column).
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE GERADOR VARCHAR(63);
DECLARE VARIABLE TABELA VARCHAR(63);
DECLARE VARIABLE COLUNA VARCHAR(63);
DECLARE VARIABLE MAIOR BIGINT;
DECLARE VARIABLE ATUAL BIGINT;
BEGIN
  FOR SELECT TRIM(G.RDB$GENERATOR_NAME), TRIM(R.RDB$RELATION_NAME), TRIM(F.RDB$FIELD_NAME)
      FROM RDB$GENERATORS G
      INNER JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = SUBSTRING(G.RDB$GENERATOR_NAME FROM 5)
      INNER JOIN RDB$RELATION_FIELDS F ON F.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND F.RDB$FIELD_POSITION = 0
      INNER JOIN RDB$FIELDS T ON T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE AND T.RDB$FIELD_TYPE = 8
      WHERE G.RDB$GENERATOR_NAME STARTING WITH 'SEQ_' AND COALESCE(G.RDB$SYSTEM_FLAG, 0) = 0
      INTO :GERADOR, :TABELA, :COLUNA DO
  BEGIN
    EXECUTE STATEMENT 'SELECT MAX(' || COLUNA || ') FROM ' || TABELA INTO :MAIOR;
    EXECUTE STATEMENT 'SELECT GEN_ID(' || GERADOR || ', 0) FROM RDB$DATABASE' INTO :ATUAL;
    IF (MAIOR > ATUAL) THEN
      EXECUTE STATEMENT 'SELECT GEN_ID(' || GERADOR || ', ' || (MAIOR - ATUAL) || ') FROM RDB$DATABASE' INTO :ATUAL;
  END
END^
SET TERM ; ^
