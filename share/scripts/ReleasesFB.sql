-- Release script of the Firebird database. Sections stand newest first: a release adds its own at the top,
-- a line "[dd/mm/yyyy]", its statements, and the end mark "@" on a line of its own. Each pending section runs
-- in one transaction and its date is recorded in emrRelease.DataScript. A section that creates tables commits
-- before rows go into them, so definitions and rows live in separate sections.

[12/04/2027]
-- The indices look a sow's farrowing or weanings of a cycle up by sow and cycle: the farrowings' and weanings' index on
-- the sow alone becomes one on sow and cycle, which also serves every search by sow (a save writes as many index pages
-- as before).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRPARTO_MATRIZCICLO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EMRPARTO_MATRIZCICLO ON emrParto (cdMatriz, Ciclo)';
  IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRPARTO_CDMATRIZ')) THEN
    EXECUTE STATEMENT 'DROP INDEX IX_EMRPARTO_CDMATRIZ';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRDESMAME_MATRIZCICLO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EMRDESMAME_MATRIZCICLO ON emrDesmame (cdMatriz, Ciclo)';
  IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRDESMAME_CDMATRIZ')) THEN
    EXECUTE STATEMENT 'DROP INDEX IX_EMRDESMAME_CDMATRIZ';
END^
SET TERM ; ^
@

[11/04/2027]
-- A farrowing save writes one page of every index of the rows it adds, each written through at the commit: the
-- movements' lot index repeats the lot foreign key's own, and nothing searches the farrowings by lot, end date or mean
-- birth date. A database created from the schema never had them.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRMOVANIMAIS_CDLOTE')) THEN
    EXECUTE STATEMENT 'DROP INDEX IX_EMRMOVANIMAIS_CDLOTE';
  IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRPARTO_CDLOTE')) THEN
    EXECUTE STATEMENT 'DROP INDEX IX_EMRPARTO_CDLOTE';
  IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRPARTO_DTFIMPARTO')) THEN
    EXECUTE STATEMENT 'DROP INDEX IX_EMRPARTO_DTFIMPARTO';
  IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRPARTO_DTMEDIANASCIMENTO')) THEN
    EXECUTE STATEMENT 'DROP INDEX IX_EMRPARTO_DTMEDIANASCIMENTO';
END^
SET TERM ; ^
@

[10/04/2027]
-- The lot card counts the projected weight of the animals still in the lot: one lot's projection, which the
-- phase's stock sums.
SET TERM ^ ;
EXECUTE SCRIPT "Procedimentos/sp_calcula_pesoprojetadolote.sql"^
EXECUTE SCRIPT "Procedimentos/sp_calcula_pesoprojetadoestoque.sql"^
SET TERM ; ^
@

[09/04/2027]
-- The projected weight of a phase's stock counts each lot from the weight its animals came in with and the daily
-- growth curve, not from the weekly curve alone (the lot's projection, which it now sums, made first).
SET TERM ^ ;
EXECUTE SCRIPT "Procedimentos/sp_calcula_pesoprojetadolote.sql"^
EXECUTE SCRIPT "Procedimentos/sp_calcula_pesoprojetadoestoque.sql"^
SET TERM ; ^
@

[08/04/2027]
-- The extra ingredient costs per kilogram (the feed mill's expense lines of the ingredient purchase notes over the
-- kilograms bought) and the pending state of the feed-mill purchases, rebuilt in the connection's own rows.
SET TERM ^ ;
EXECUTE SCRIPT "Procedimentos/sp_custosextras.sql"^
EXECUTE SCRIPT "Procedimentos/sp_calcula_pendencias.sql"^
SET TERM ; ^
@

[07/04/2027]
-- The pending state of the feed-mill purchases lives in each connection's own rows: a listing rebuilds it without
-- touching another user's.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EFABPENDENCIAINGREDIENTE')) THEN
    EXECUTE STATEMENT 'CREATE GLOBAL TEMPORARY TABLE efabPendenciaIngrediente (cdIngrediente INTEGER NOT NULL, cdEmpresa INTEGER NOT NULL, '
                      || 'qtPendente INTEGER, vlPendente DOUBLE PRECISION, CONSTRAINT PK_EFABPENDENCIAINGREDIENTE PRIMARY KEY (cdIngrediente, cdEmpresa)) '
                      || 'ON COMMIT PRESERVE ROWS';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EFABPENDENCIANUCLEO')) THEN
    EXECUTE STATEMENT 'CREATE GLOBAL TEMPORARY TABLE efabPendenciaNucleo (cdNucleo INTEGER NOT NULL, cdEmpresa INTEGER NOT NULL, '
                      || 'qtPendente INTEGER, vlPendente DOUBLE PRECISION, CONSTRAINT PK_EFABPENDENCIANUCLEO PRIMARY KEY (cdNucleo, cdEmpresa)) '
                      || 'ON COMMIT PRESERVE ROWS';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EFABPENDENCIARACAO')) THEN
    EXECUTE STATEMENT 'CREATE GLOBAL TEMPORARY TABLE efabPendenciaRacao (cdRacao INTEGER NOT NULL, cdEmpresa INTEGER NOT NULL, '
                      || 'qtPendente INTEGER, vlPendente DOUBLE PRECISION, CONSTRAINT PK_EFABPENDENCIARACAO PRIMARY KEY (cdRacao, cdEmpresa)) '
                      || 'ON COMMIT PRESERVE ROWS';
END^
SET TERM ; ^
@

[06/04/2027]
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EFABPENDENCIAINGREDIENTE' AND COALESCE(RDB$RELATION_TYPE, 0) = 0)) THEN
    EXECUTE STATEMENT 'DROP TABLE efabPendenciaIngrediente';
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EFABPENDENCIANUCLEO' AND COALESCE(RDB$RELATION_TYPE, 0) = 0)) THEN
    EXECUTE STATEMENT 'DROP TABLE efabPendenciaNucleo';
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EFABPENDENCIARACAO' AND COALESCE(RDB$RELATION_TYPE, 0) = 0)) THEN
    EXECUTE STATEMENT 'DROP TABLE efabPendenciaRacao';
END^
SET TERM ; ^
@

[05/04/2027]
-- The shared pending tables go (their rows are rebuilt by every listing); the procedure that filled them is
-- emptied first and filled again once the connection's own tables exist.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE SP_CALCULA_PENDENCIAS
AS
BEGIN
END^
SET TERM ; ^
-- A farm's feed mill controls no stock until the farm asks for it: a row written without the flags reads them off.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EFABCONFIG' AND RDB$FIELD_NAME = 'FLCONTROLAESTOQUEI'
              AND RDB$DEFAULT_SOURCE IS NOT NULL)) THEN
    EXECUTE STATEMENT 'ALTER TABLE efabConfig ALTER COLUMN flControlaEstoqueI DROP DEFAULT';
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EFABCONFIG' AND RDB$FIELD_NAME = 'FLCONTROLAESTOQUER'
              AND RDB$DEFAULT_SOURCE IS NOT NULL)) THEN
    EXECUTE STATEMENT 'ALTER TABLE efabConfig ALTER COLUMN flControlaEstoqueR DROP DEFAULT';
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EFABCONFIG' AND RDB$FIELD_NAME = 'FLCONTROLAESTOQUEN'
              AND RDB$DEFAULT_SOURCE IS NOT NULL)) THEN
    EXECUTE STATEMENT 'ALTER TABLE efabConfig ALTER COLUMN flControlaEstoqueN DROP DEFAULT';
END^
SET TERM ; ^
@

[04/04/2027]
-- Goal colours: the seed had the two colours swapped (met goals in red). A farm still holding that pair gets met
-- goals in blue and missed ones in red; a pair a farm chose itself stays.
UPDATE emrMetaSuino SET CorAcimaMeta = 2, CorAbaixoMeta = 1 WHERE CorAcimaMeta = 1 AND CorAbaixoMeta = 2;
-- The medicines are ingredient group 9, the group whose ingredients carry an active principle and a withdrawal
-- period on the ingredient form and reach the sanitary bulletin. The seeded group of medicines (3) becomes it.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE m INTEGER;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM efabGrupoIngrediente WHERE cdGrupoIngrediente = 9)) THEN
    INSERT INTO efabGrupoIngrediente (cdGrupoIngrediente, nmGrupoIngrediente) VALUES (9, 'MEDICAMENTOS');
  IF (EXISTS (SELECT 1 FROM efabGrupoIngrediente WHERE cdGrupoIngrediente = 3 AND nmGrupoIngrediente = 'MEDICAMENTOS')
      AND EXISTS (SELECT 1 FROM efabGrupoIngrediente WHERE cdGrupoIngrediente = 9 AND nmGrupoIngrediente = 'MEDICAMENTOS')) THEN
  BEGIN
    UPDATE efabIngrediente SET cdGrupoIngrediente = 9 WHERE cdGrupoIngrediente = 3;
    UPDATE efabFiltroBasico SET cdGrupoIngrediente = 9 WHERE cdGrupoIngrediente = 3;
    DELETE FROM efabGrupoIngrediente WHERE cdGrupoIngrediente = 3;
  END
  SELECT COALESCE(MAX(cdGrupoIngrediente), 0) FROM efabGrupoIngrediente INTO :m;
  EXECUTE STATEMENT 'ALTER SEQUENCE SEQ_EFABGRUPOINGREDIENTE RESTART WITH ' || :m;
END^
SET TERM ; ^
-- The model farm's feed mill controls no stock: a new farm types its opening stocks before sales and productions
-- are held to them.
UPDATE efabConfig SET flControlaEstoqueI = 'N', flControlaEstoqueR = 'N', flControlaEstoqueN = 'N' WHERE cdEmpresa = 0;
-- The farm information's limits page writes, besides its own rows, the rows the entry forms check; a limit a farm
-- set on the page (its row away from the standard) is carried into the rows the forms read.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE c INTEGER;
DECLARE tela VARCHAR(100);
DECLARE fase INTEGER;
DECLARE campo VARCHAR(100);
DECLARE minP DOUBLE PRECISION;
DECLARE maxP DOUBLE PRECISION;
BEGIN
  FOR SELECT X.cd, X.tela, X.fase, X.campo, P.minPermitido, P.maxPermitido FROM (
    SELECT CAST(2 AS INTEGER) cd, CAST('fmrCadMatrizIAE' AS VARCHAR(100)) tela, CAST(0 AS INTEGER) fase,
           CAST('PesoEntradaLeitoa' AS VARCHAR(100)) campo FROM RDB$DATABASE
    UNION ALL SELECT 3, 'fmrCadMatrizIAE', 0, 'IdadeEntradaLeitoa' FROM RDB$DATABASE
    UNION ALL SELECT 22, 'fmrCadRepeticaoCioIAE', 1, 'Cobertura_RepCio' FROM RDB$DATABASE
    UNION ALL SELECT 23, 'fmrCadAbortoIAE', 1, 'Cobertura_Aborto' FROM RDB$DATABASE
    UNION ALL SELECT 97, 'fmrCadFalsaPrenhezIAE', 1, 'Cobertura_FalsaPrenhez' FROM RDB$DATABASE
    UNION ALL SELECT 80, 'fmrCadVendaLoteIAE', 0, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 39, 'fmrCadCompraLoteIAE', 3, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 41, 'fmrCadCompraLoteIAE', 4, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 43, 'fmrCadCompraLoteIAE', 5, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 45, 'fmrCadCompraLoteIAE', 6, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 40, 'fmrCadCompraLoteIAE', 3, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 42, 'fmrCadCompraLoteIAE', 4, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 44, 'fmrCadCompraLoteIAE', 5, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 46, 'fmrCadCompraLoteIAE', 6, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 49, 'fmrCadVendaLoteIAE', 3, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 49, 'fmrCadOutrasSaidasLoteIAE', 3, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 49, 'fmrCadTransfFaseIAE', 3, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 51, 'fmrCadVendaLoteIAE', 4, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 51, 'fmrCadOutrasSaidasLoteIAE', 4, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 51, 'fmrCadTransfFaseIAE', 4, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 53, 'fmrCadVendaLoteIAE', 5, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 53, 'fmrCadOutrasSaidasLoteIAE', 5, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 53, 'fmrCadTransfFaseIAE', 5, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 55, 'fmrCadVendaLoteIAE', 6, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 55, 'fmrCadOutrasSaidasLoteIAE', 6, 'PesoLeitao' FROM RDB$DATABASE
    UNION ALL SELECT 50, 'fmrCadVendaLoteIAE', 3, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 50, 'fmrCadOutrasSaidasLoteIAE', 3, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 50, 'fmrCadTransfFaseIAE', 3, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 52, 'fmrCadVendaLoteIAE', 4, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 52, 'fmrCadOutrasSaidasLoteIAE', 4, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 52, 'fmrCadTransfFaseIAE', 4, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 54, 'fmrCadVendaLoteIAE', 5, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 54, 'fmrCadOutrasSaidasLoteIAE', 5, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 54, 'fmrCadTransfFaseIAE', 5, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 56, 'fmrCadVendaLoteIAE', 6, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 56, 'fmrCadOutrasSaidasLoteIAE', 6, 'IdadeMedia' FROM RDB$DATABASE
    UNION ALL SELECT 56, 'fmrCadTransfFaseIAE', 6, 'IdadeMedia' FROM RDB$DATABASE
  ) X INNER JOIN emrParamValidacao P ON P.cdParamValidacao = X.cd
  WHERE P.minPermitido <> COALESCE(P.minPermitidoKoralt, P.minPermitido - 1)
     OR P.maxPermitido <> COALESCE(P.maxPermitidoKoralt, P.maxPermitido - 1)
  INTO :c, :tela, :fase, :campo, :minP, :maxP DO
    UPDATE emrParamValidacao SET minPermitido = :minP, maxPermitido = :maxP
    WHERE nmTela = :tela AND cdFase = :fase AND nmCampo = :campo;
END^
SET TERM ; ^
@

[29/03/2027]
-- The SQL console's trail: each statement's outcome beside it, written after the statement ran.
-- (Every trigger also learns to stand aside for a farm's removal: the update does that after its sections.)
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EVDHISTORICOSQL'
                 AND RDB$FIELD_NAME = 'DERESULTADO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE evdHistoricoSQL ADD deResultado VARCHAR(1024)';
END^
SET TERM ; ^
@

[28/03/2027]
-- The closed-lot report's phase line: the phase's ages, weights, days, gain, mortality, feed per animal and
-- feed conversion, as its aggregate row computes them, beside the sums.
UPDATE emrCamposRelDesempLote SET flTemSomatorio = 'S' WHERE cdCampo IN (4, 5, 10, 11, 14, 15, 16, 18, 19, 20);
@

[27/03/2027]
-- The lot card's operations the farm chooses per phase: the movement kinds of the card (1 to 13) in the
-- groups of entries and exits, and its vaccine and medicine lines (15) and material lines (16).
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (1, 'Entradas', 1, 'Desmames') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (2, 'Entradas', 1, 'Compras') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (3, 'Entradas', 1, 'Transferências de fase (entradas)') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (4, 'Entradas', 1, 'Transferências de lote (entradas)') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (5, 'Saídas', 2, 'Vendas') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (6, 'Saídas', 2, 'Vendas de leitões desclassificados') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (7, 'Saídas', 2, 'Doações') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (8, 'Saídas', 2, 'Consumo próprio') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (9, 'Saídas', 2, 'Mortes') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (10, 'Saídas', 2, 'Desclassificação de leitões') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (11, 'Saídas', 2, 'Transferências de fase (saídas)') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (12, 'Saídas', 2, 'Transferências de lote (saídas)') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (13, 'Saídas', 2, 'Reposição interna') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (15, 'Sanidade e materiais', 3, 'Vacinas e medicamentos') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelFichaLote (cdCampo, Grupo, ordemGrupo, descricao) VALUES (16, 'Sanidade e materiais', 3, 'Materiais') MATCHING (cdCampo);
@

[26/03/2027]
-- The lot card's operation catalogue names each operation's group, as the other report catalogues do.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EMRCAMPOSRELFICHALOTE'
                 AND RDB$FIELD_NAME = 'GRUPO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE emrCamposRelFichaLote ADD Grupo VARCHAR(100)';
END^
SET TERM ; ^
@

[01/03/2027]
-- The purchase forecast takes its options as the report gives them: the ingredient or group filter (0 for
-- all), whether ingredients without need of purchase are listed ('S'/'N'), the grouping and the order.
SET TERM ^ ;
EXECUTE SCRIPT "Procedimentos/sp_ingrediente_previsao_compra.sql"^
SET TERM ; ^
@

[08/02/2027]
-- The grouped performance reports' index catalogue: one row per index and phase, its result column
-- (DataField), its goal column (nmMetaSuino) and whether the total row sums it. Farm 0 holds the default
-- choice a new farm copies; a farm that has chosen nothing yet gets the default too.
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (1, 1, 'Plantel', 1, 1, 'Estoque médio de matrizes', 'S', '#,0.00', 'EstoqueMedioMatrizesPeriodo', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (2, 1, 'Plantel', 1, 2, 'Estoque médio de matrizes no ano', 'N', '#,0.00', 'EstoqueMedioMatrizesAno', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (3, 1, 'Plantel', 1, 3, 'Estoque médio de gestantes', 'N', '#,0.00', 'EstoqueMedioGestantes', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (4, 1, 'Plantel', 1, 4, 'Estoque médio de lactantes', 'N', '#,0.00', 'EstoqueMedioLactantes', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (5, 1, 'Plantel', 1, 5, 'Taxa de reposição anual (%)', 'N', '#,0.00', 'TaxaReposicoesAno', 'N', 'peReposicao_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (6, 1, 'Plantel', 1, 6, 'Mortalidade de matrizes anual (%)', 'N', '#,0.00', 'TaxaMortesMatrizesAno', 'N', 'peMortalidade_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (7, 1, 'Plantel', 1, 7, 'Descarte de matrizes anual (%)', 'N', '#,0.00', 'TaxaDescartesMatrizesAno', 'N', 'peDescarte_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (8, 1, 'Plantel', 1, 8, 'Ração por fêmea/dia na reprodução (kg)', 'N', '#,0.000', 'RacaoReproducaoFemeaDia', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (9, 1, 'Coberturas', 2, 1, 'Coberturas', 'S', '#,0', 'nuCoberturas', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (10, 1, 'Coberturas', 2, 2, 'Coberturas com inseminação', 'N', '#,0', 'nuCoberturasIA', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (11, 1, 'Coberturas', 2, 3, 'Coberturas com monta natural', 'N', '#,0', 'nuCoberturasMN', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (12, 1, 'Coberturas', 2, 4, 'Primíparas cobertas', 'N', '#,0', 'nuPrimiparasCobertas', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (13, 1, 'Coberturas', 2, 5, 'Idade à primeira cobertura (dias)', 'N', '#,0.00', 'IdadePrimeiraCobertura', 'N', 'IdadeCoberturaLeitoa_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (24, 1, 'Coberturas', 2, 6, 'Intervalo desmame-cobertura (dias)', 'N', '#,0.00', 'IDC', 'N', 'IDCobertura_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (25, 1, 'Coberturas', 2, 7, 'Cobertas até 7 dias após o desmame (%)', 'N', '#,0.00', 'PercCoberturas7Dias', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (26, 1, 'Coberturas', 2, 8, 'Montas por cobertura', 'N', '#,0.00', 'nuMediaMontas', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (33, 1, 'Coberturas', 2, 9, 'Intervalo entrada-cobertura (dias)', 'N', '#,0.00', 'IntervaloEntradaCobertura', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (34, 1, 'Coberturas', 2, 10, 'Recoberturas (%)', 'N', '#,0.00', 'PercReCoberturas', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (14, 1, 'Perdas na gestação', 3, 1, 'Repetições de cio', 'N', '#,0', 'nuRepCio', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (15, 1, 'Perdas na gestação', 3, 2, 'Repetições de cio (%)', 'N', '#,0.00', 'PercRepCio', 'N', 'peRepeticaoCio_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (16, 1, 'Perdas na gestação', 3, 3, 'Abortos', 'N', '#,0', 'nuAbortos', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (17, 1, 'Perdas na gestação', 3, 4, 'Abortos (%)', 'N', '#,0.00', 'PercAbortos', 'N', 'peAborto_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (18, 1, 'Perdas na gestação', 3, 5, 'Falsas prenhezes', 'N', '#,0', 'nuFalsaPrenhez', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (19, 1, 'Perdas na gestação', 3, 6, 'Falsas prenhezes (%)', 'N', '#,0.00', 'PercFalsaPrenhez', 'N', 'peFalsaPrenhez_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (20, 1, 'Perdas na gestação', 3, 7, 'Descartes na gestação', 'N', '#,0', 'nuDescarteGest', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (21, 1, 'Perdas na gestação', 3, 8, 'Descartes na gestação (%)', 'N', '#,0.00', 'PercDescarteGest', 'N', 'peDescarteGest_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (22, 1, 'Perdas na gestação', 3, 9, 'Mortes na gestação', 'N', '#,0', 'nuMorteGest', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (23, 1, 'Perdas na gestação', 3, 10, 'Mortes na gestação (%)', 'N', '#,0.00', 'PercMorteGest', 'N', 'peMortalidadeGest_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (27, 1, 'Parição', 4, 1, 'Partos previstos', 'N', '#,0', 'nuPartosPrevistos', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (28, 1, 'Parição', 4, 2, 'Paridas das cobertas', 'N', '#,0', 'nuParidasDasCobertas', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (29, 1, 'Parição', 4, 3, 'Taxa de parição (%)', 'S', '#,0.00', 'TaxaParicao', 'N', 'peParicao_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (30, 1, 'Parição', 4, 4, 'Taxa de parição ajustada (%)', 'N', '#,0.00', 'TaxaParicaoAjustada', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (31, 1, 'Parição', 4, 5, 'Dias não produtivos (média)', 'N', '#,0.00', 'MediaDNP', 'N', 'DNP_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (32, 1, 'Parição', 4, 6, 'Partos/fêmea/ano', 'S', '#,0.00', 'PartosFemeaAno', 'N', 'PartoFemeaAno_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (36, 2, 'Partos', 1, 1, 'Partos', 'S', '#,0', 'nuPartos', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (35, 2, 'Partos', 1, 2, 'Nascidos vivos por parto', 'S', '#,0.00', 'MediaVivos', 'N', 'TotalNascidoVivo_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (46, 2, 'Partos', 1, 3, 'Total de nascidos por parto', 'N', '#,0.00', 'MediaTotalNascidos', 'N', 'TotalNascido_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (38, 2, 'Partos', 1, 4, 'Nascidos vivos', 'N', '#,0', 'nuTotalVivos', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (44, 2, 'Partos', 1, 5, 'Total de nascidos', 'N', '#,0', 'nuTotalNascidos', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (42, 2, 'Partos', 1, 6, 'Natimortos', 'N', '#,0', 'nuTotalNatimortos', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (39, 2, 'Partos', 1, 7, 'Natimortos por parto', 'N', '#,0.00', 'MediaNatimortos', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (37, 2, 'Partos', 1, 8, 'Natimortos (%)', 'N', '#,0.00', 'PercNatimortos', 'N', 'peNatimorto_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (43, 2, 'Partos', 1, 9, 'Mumificados', 'N', '#,0', 'nuTotalMumificados', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (41, 2, 'Partos', 1, 10, 'Mumificados por parto', 'N', '#,0.00', 'MediaMumificados', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (40, 2, 'Partos', 1, 11, 'Mumificados (%)', 'N', '#,0.00', 'PercMumificados', 'N', 'peMumificado_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (45, 2, 'Partos', 1, 12, 'Nascidos vivos (%)', 'N', '#,0.00', 'PercVivos', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (47, 2, 'Partos', 1, 13, 'Peso total ao nascer (kg)', 'N', '#,0.00', 'PesoTotalNascimento', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (48, 2, 'Partos', 1, 14, 'Peso médio ao nascer (kg)', 'N', '#,0.000', 'PesoMedioNascimento', 'N', 'PesoLeitaoNascimento_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (49, 2, 'Partos', 1, 15, 'Dias de gestação', 'N', '#,0.00', 'PeriodoMedioGestacao', 'N', 'DiasGestacao_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (50, 2, 'Partos', 1, 16, 'Duração média do parto', 'N', '#,0.00', 'MediaDuracao', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (51, 2, 'Partos', 1, 17, 'Intervalo entre partos (dias)', 'N', '#,0.00', 'MediaIntervaloEntrePartos', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (52, 2, 'Partos', 1, 18, 'nmCampoEspecificoPartoTotal', 'N', '#,0', 'CampoEspecificoPartoTotal', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (53, 2, 'Partos', 1, 19, 'nmCampoEspecificoPartoPerc', 'N', '#,0.00', 'CampoEspecificoPartoPerc', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (54, 2, 'Partos', 1, 20, 'nmCampoEspecificoPartoMedia', 'N', '#,0.00', 'CampoEspecificoPartoMedia', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (57, 2, 'Desmames', 2, 1, 'Desmames', 'S', '#,0', 'nuTotalDesmames', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (59, 2, 'Desmames', 2, 2, 'Leitões desmamados', 'N', '#,0', 'nuTotalDesmamados', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (55, 2, 'Desmames', 2, 3, 'Desmamados por matriz', 'S', '#,0.00', 'MediaDesmamados', 'N', 'TotalDesmamado_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (56, 2, 'Desmames', 2, 4, 'Idade média ao desmame (dias)', 'N', '#,0.00', 'IdadeMediaDesmame', 'N', 'IdadeDesmame_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (60, 2, 'Desmames', 2, 5, 'Mortes na maternidade', 'N', '#,0', 'nuMortesRelDesmames', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (58, 2, 'Desmames', 2, 6, 'Mortalidade na maternidade (%)', 'N', '#,0.00', 'PercMortesRelDesmames', 'N', 'peMortalidade_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (61, 2, 'Desmames', 2, 7, 'Mortalidade na maternidade no período (%)', 'N', '#,0.00', 'PercMortesMaternidadePeriodo', 'N', 'peMortalidade_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (62, 2, 'Desmames', 2, 8, 'Peso total desmamado (kg)', 'N', '#,0.00', 'PesoTotalDesmamados', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (63, 2, 'Desmames', 2, 9, 'Peso médio ao desmame (kg)', 'N', '#,0.000', 'PesoMedioDesmame', 'N', 'PesoLeitaoDesmame_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (64, 2, 'Desmames', 2, 10, 'Peso ao nascer dos desmamados (kg)', 'N', '#,0.000', 'PesoMedioNascRelDesmames', 'N', 'PesoLeitaoNascimento_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (65, 2, 'Desmames', 2, 11, 'GPD na maternidade (kg)', 'N', '#,0.000', 'GPD', 'N', 'GPD_M') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (66, 2, 'Desmames', 2, 12, 'Dias de lactação', 'N', '#,0.00', 'DiasLactacaoMatriz', 'N', 'DiasLactacao_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (69, 2, 'Desmames', 2, 13, 'Desmames de mães de leite', 'N', '#,0', 'nuDesmamesMaesDeLeite', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (70, 2, 'Desmames', 2, 14, 'Desmamados dos nascidos (%)', 'N', '#,0.00', 'PercDesmamados', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (71, 2, 'Desmames', 2, 15, 'Ração por fêmea/dia na maternidade (kg)', 'N', '#,0.000', 'RacaoMaternidadeFemeaDia', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (72, 2, 'Desmames', 2, 16, 'Mortes de leitões no período', 'N', '#,0', 'nuMortesMaternidade', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (67, 2, 'Produtividade', 3, 1, 'Desmamados/fêmea/ano', 'S', '#,0.00', 'DesmamadosFemeaAno', 'N', 'DesmamadoFemeaAno_R') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (68, 2, 'Produtividade', 3, 2, 'Nascidos vivos/fêmea/ano', 'N', '#,0.00', 'VivosFemeaAno', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (77, 3, 'Desempenho', 1, 1, 'Idade de saída (dias)', 'S', '#,0.00', 'IdadeSaida', 'N', 'IdadeSaida_PC') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (78, 3, 'Desempenho', 1, 2, 'Peso de saída (kg)', 'S', '#,0.00', 'PesoSaida', 'N', 'PesoSaida_PC') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (79, 3, 'Movimentação', 2, 1, 'Entradas', 'N', '#,0', 'TotalEntradas', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (80, 3, 'Movimentação', 2, 2, 'Mortes', 'N', '#,0', 'SaiMorte', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (81, 3, 'Desempenho', 1, 3, 'Mortalidade (%)', 'S', '#,0.00', 'PercMortalidade', 'N', 'peMortalidade_PC') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (82, 3, 'Desempenho', 1, 4, 'Ganho de peso diário (kg)', 'S', '#,0.000', 'GPD', 'N', 'GPD_PC') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (83, 3, 'Desempenho', 1, 5, 'Consumo de ração (kg)', 'N', '#,0.00', 'TotalRacao', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (84, 3, 'Desempenho', 1, 6, 'Conversão alimentar', 'S', '#,0.000', 'ConvAlimentar', 'N', 'Conversao_PC') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (85, 3, 'Desempenho', 1, 7, 'Idade de entrada (dias)', 'N', '#,0.00', 'IdadeEntrada', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (86, 3, 'Desempenho', 1, 8, 'Peso de entrada (kg)', 'N', '#,0.00', 'PesoEntrada', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (87, 3, 'Movimentação', 2, 3, 'Saídas', 'N', '#,0', 'TotalSaidas', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (88, 3, 'Movimentação', 2, 4, 'Vendas', 'N', '#,0', 'SaiVenda', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (89, 3, 'Desempenho', 1, 9, 'Dias na fase', 'N', '#,0.00', 'DiasFase', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (90, 3, 'Desempenho', 1, 10, 'Ganho de peso por animal (kg)', 'N', '#,0.00', 'GanhoPesoLeitao', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (91, 3, 'Desempenho', 1, 11, 'Ração por animal (kg)', 'N', '#,0.00', 'RacaoLeitao', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (92, 3, 'Movimentação', 2, 5, 'Estoque final', 'N', '#,0', 'SaldoFinal', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (93, 4, 'Desempenho', 1, 1, 'Idade de saída (dias)', 'S', '#,0.00', 'IdadeSaida', 'N', 'IdadeSaida_C') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (94, 4, 'Desempenho', 1, 2, 'Peso de saída (kg)', 'S', '#,0.00', 'PesoSaida', 'N', 'PesoSaida_C') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (95, 4, 'Movimentação', 2, 1, 'Entradas', 'N', '#,0', 'TotalEntradas', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (96, 4, 'Movimentação', 2, 2, 'Mortes', 'N', '#,0', 'SaiMorte', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (97, 4, 'Desempenho', 1, 3, 'Mortalidade (%)', 'S', '#,0.00', 'PercMortalidade', 'N', 'peMortalidade_C') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (98, 4, 'Desempenho', 1, 4, 'Ganho de peso diário (kg)', 'S', '#,0.000', 'GPD', 'N', 'GPD_C') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (99, 4, 'Desempenho', 1, 5, 'Consumo de ração (kg)', 'N', '#,0.00', 'TotalRacao', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (100, 4, 'Desempenho', 1, 6, 'Conversão alimentar', 'S', '#,0.000', 'ConvAlimentar', 'N', 'Conversao_C') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (101, 4, 'Desempenho', 1, 7, 'Idade de entrada (dias)', 'N', '#,0.00', 'IdadeEntrada', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (102, 4, 'Desempenho', 1, 8, 'Peso de entrada (kg)', 'N', '#,0.00', 'PesoEntrada', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (103, 4, 'Movimentação', 2, 3, 'Saídas', 'N', '#,0', 'TotalSaidas', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (104, 4, 'Movimentação', 2, 4, 'Vendas', 'N', '#,0', 'SaiVenda', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (105, 4, 'Desempenho', 1, 9, 'Dias na fase', 'N', '#,0.00', 'DiasFase', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (106, 4, 'Desempenho', 1, 10, 'Ganho de peso por animal (kg)', 'N', '#,0.00', 'GanhoPesoLeitao', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (107, 4, 'Desempenho', 1, 11, 'Ração por animal (kg)', 'N', '#,0.00', 'RacaoLeitao', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (108, 4, 'Movimentação', 2, 5, 'Estoque final', 'N', '#,0', 'SaldoFinal', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (109, 5, 'Desempenho', 1, 1, 'Idade de saída (dias)', 'S', '#,0.00', 'IdadeSaida', 'N', 'IdadeSaida_RC') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (110, 5, 'Desempenho', 1, 2, 'Peso de saída (kg)', 'S', '#,0.00', 'PesoSaida', 'N', 'PesoSaida_RC') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (111, 5, 'Movimentação', 2, 1, 'Entradas', 'N', '#,0', 'TotalEntradas', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (112, 5, 'Movimentação', 2, 2, 'Mortes', 'N', '#,0', 'SaiMorte', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (113, 5, 'Desempenho', 1, 3, 'Mortalidade (%)', 'S', '#,0.00', 'PercMortalidade', 'N', 'peMortalidade_RC') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (114, 5, 'Desempenho', 1, 4, 'Ganho de peso diário (kg)', 'S', '#,0.000', 'GPD', 'N', 'GPD_RC') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (115, 5, 'Desempenho', 1, 5, 'Consumo de ração (kg)', 'N', '#,0.00', 'TotalRacao', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (116, 5, 'Desempenho', 1, 6, 'Conversão alimentar', 'S', '#,0.000', 'ConvAlimentar', 'N', 'Conversao_RC') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (117, 5, 'Desempenho', 1, 7, 'Idade de entrada (dias)', 'N', '#,0.00', 'IdadeEntrada', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (118, 5, 'Desempenho', 1, 8, 'Peso de entrada (kg)', 'N', '#,0.00', 'PesoEntrada', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (119, 5, 'Movimentação', 2, 3, 'Saídas', 'N', '#,0', 'TotalSaidas', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (120, 5, 'Movimentação', 2, 4, 'Vendas', 'N', '#,0', 'SaiVenda', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (121, 5, 'Desempenho', 1, 9, 'Dias na fase', 'N', '#,0.00', 'DiasFase', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (122, 5, 'Desempenho', 1, 10, 'Ganho de peso por animal (kg)', 'N', '#,0.00', 'GanhoPesoLeitao', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (123, 5, 'Desempenho', 1, 11, 'Ração por animal (kg)', 'N', '#,0.00', 'RacaoLeitao', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (124, 5, 'Movimentação', 2, 5, 'Estoque final', 'N', '#,0', 'SaldoFinal', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (125, 6, 'Desempenho', 1, 1, 'Idade de saída (dias)', 'S', '#,0.00', 'IdadeSaida', 'N', 'IdadeSaida_T') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (126, 6, 'Desempenho', 1, 2, 'Peso de saída (kg)', 'S', '#,0.00', 'PesoSaida', 'N', 'PesoSaida_T') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (127, 6, 'Movimentação', 2, 1, 'Entradas', 'N', '#,0', 'TotalEntradas', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (128, 6, 'Movimentação', 2, 2, 'Mortes', 'N', '#,0', 'SaiMorte', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (129, 6, 'Desempenho', 1, 3, 'Mortalidade (%)', 'S', '#,0.00', 'PercMortalidade', 'N', 'peMortalidade_T') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (130, 6, 'Desempenho', 1, 4, 'Ganho de peso diário (kg)', 'S', '#,0.000', 'GPD', 'N', 'GPD_T') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (131, 6, 'Desempenho', 1, 5, 'Consumo de ração (kg)', 'N', '#,0.00', 'TotalRacao', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (132, 6, 'Desempenho', 1, 6, 'Conversão alimentar', 'S', '#,0.000', 'ConvAlimentar', 'N', 'Conversao_T') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (133, 6, 'Desempenho', 1, 7, 'Idade de entrada (dias)', 'N', '#,0.00', 'IdadeEntrada', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (134, 6, 'Desempenho', 1, 8, 'Peso de entrada (kg)', 'N', '#,0.00', 'PesoEntrada', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (135, 6, 'Movimentação', 2, 3, 'Saídas', 'N', '#,0', 'TotalSaidas', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (136, 6, 'Movimentação', 2, 4, 'Vendas', 'N', '#,0', 'SaiVenda', 'S', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (137, 6, 'Desempenho', 1, 9, 'Dias na fase', 'N', '#,0.00', 'DiasFase', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (138, 6, 'Desempenho', 1, 10, 'Ganho de peso por animal (kg)', 'N', '#,0.00', 'GanhoPesoLeitao', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (139, 6, 'Desempenho', 1, 11, 'Ração por animal (kg)', 'N', '#,0.00', 'RacaoLeitao', 'N', NULL) MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino)
  VALUES (140, 6, 'Movimentação', 2, 5, 'Estoque final', 'N', '#,0', 'SaldoFinal', 'N', NULL) MATCHING (cdCampo);
INSERT INTO emrConfigRelDesempAgrup (cdCampo, cdEmpresa, cdFase, descricao, ordem)
  SELECT C.cdCampo, 0, C.cdFase, C.descricao, C.ordemGrupo FROM emrCamposRelDesempAgrup C
  WHERE C.cdCampo IN (1,9,13,15,17,19,21,23,24,29,32,35,36,37,40,46,48,49,55,56,57,58,59,63,65,67,77,78,79,80,81,82,84,87,93,94,95,96,97,98,100,103,109,110,111,112,113,114,116,119,125,126,127,128,129,130,132,135)
    AND NOT EXISTS (SELECT 1 FROM emrConfigRelDesempAgrup E WHERE E.cdEmpresa = 0);
INSERT INTO emrConfigRelDesempAgrup (cdCampo, cdEmpresa, cdFase, descricao, ordem)
  SELECT C.cdCampo, F.cdEmpresa, C.cdFase, C.descricao, C.ordemGrupo FROM emrCamposRelDesempAgrup C CROSS JOIN emrEmpresa F
  WHERE F.cdEmpresa > 0 AND C.cdCampo IN (1,9,13,15,17,19,21,23,24,29,32,35,36,37,40,46,48,49,55,56,57,58,59,63,65,67,77,78,79,80,81,82,84,87,93,94,95,96,97,98,100,103,109,110,111,112,113,114,116,119,125,126,127,128,129,130,132,135)
    AND NOT EXISTS (SELECT 1 FROM emrConfigRelDesempAgrup E WHERE E.cdEmpresa = F.cdEmpresa);
-- The closed-lot report's columns: the data field of the lot rows, its header and width, and whether it has a total.
-- Farm 0's default columns for each lot phase.
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (1, 'Entradas', 1, 'Entrada', 'DataEntrada', 'Data de entrada', 1, 16, NULL, 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (3, 'Entradas', 1, 'Entradas', 'TotalEntradas', 'Animais que entraram', 2, 14, '#,0', 'S') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (4, 'Entradas', 1, 'Idade ent.', 'IdadeEntrada', 'Idade de entrada (dias)', 2, 14, '#,0.0', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (5, 'Entradas', 1, 'Peso ent.', 'PesoEntrada', 'Peso de entrada (kg)', 2, 14, '#,0.00', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (6, 'Entradas', 1, 'Peso total ent.', 'PesoTotalEntrada', 'Peso total de entrada (kg)', 2, 18, '#,0.00', 'S') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (7, 'Saídas', 2, 'Mortes', 'SaiMorte', 'Mortes', 2, 12, '#,0', 'S') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (8, 'Saídas', 2, 'Saída', 'DataSaida', 'Data de saída', 1, 16, NULL, 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (9, 'Saídas', 2, 'Saídas', 'TotalSaidas', 'Animais que saíram', 2, 14, '#,0', 'S') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (10, 'Saídas', 2, 'Idade saída', 'IdadeSaida', 'Idade de saída (dias)', 2, 14, '#,0.0', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (11, 'Saídas', 2, 'Peso saída', 'PesoSaida', 'Peso de saída (kg)', 2, 14, '#,0.00', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (12, 'Saídas', 2, 'Peso total saída', 'PesoTotalSaida', 'Peso total de saída (kg)', 2, 18, '#,0.00', 'S') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (13, 'Saídas', 2, 'Vendas', 'SaiVenda', 'Animais vendidos', 2, 12, '#,0', 'S') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (14, 'Desempenho', 3, 'Dias', 'DiasFase', 'Dias na fase', 2, 12, '#,0.0', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (15, 'Desempenho', 3, 'GPD', 'GPD', 'Ganho de peso diário (kg)', 2, 14, '#,0.000', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (16, 'Desempenho', 3, 'Mort. (%)', 'PercMortalidade', 'Mortalidade (%)', 2, 14, '#,0.00', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (17, 'Desempenho', 3, 'Ração (kg)', 'TotalRacao', 'Consumo de ração (kg)', 2, 18, '#,0.00', 'S') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (18, 'Desempenho', 3, 'Ração/animal', 'RacaoLeitao', 'Ração por animal (kg)', 2, 16, '#,0.00', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (19, 'Desempenho', 3, 'C.A.', 'ConvAlimentar', 'Conversão alimentar', 2, 12, '#,0.000', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (20, 'Desempenho', 3, 'Ganho/animal', 'GanhoPesoLeitao', 'Ganho de peso por animal (kg)', 2, 16, '#,0.00', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (21, 'Tipificação', 4, 'Peso carcaça', 'TipifPesoMedio', 'Peso médio da carcaça (kg)', 2, 16, '#,0.00', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (22, 'Tipificação', 4, 'Carne magra (%)', 'TipifPercCarneMagra', 'Carne magra (%)', 2, 16, '#,0.00', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (23, 'Tipificação', 4, 'Bonificação (%)', 'TipifPercBonificacao', 'Bonificação (%)', 2, 16, '#,0.00', 'N') MATCHING (cdCampo);
UPDATE OR INSERT INTO emrCamposRelDesempLote (cdCampo, Grupo, ordemGrupo, nmCampoRel, nmCampo, Descricao, flAlinhamento, tamanho, DisplayFormat, flTemSomatorio)
  VALUES (24, 'Tipificação', 4, 'Esp. toucinho', 'TipifEspToucinho', 'Espessura de toucinho (mm)', 2, 16, '#,0.00', 'N') MATCHING (cdCampo);
INSERT INTO emrConfigRelDesempLote (cdCampo, cdEmpresa, cdFase, descricao, ordem)
  SELECT C.cdCampo, 0, F.cdFase, C.Descricao, C.ordemGrupo FROM emrCamposRelDesempLote C
    CROSS JOIN (SELECT 3 AS cdFase FROM RDB$DATABASE UNION ALL SELECT 4 FROM RDB$DATABASE
                UNION ALL SELECT 5 FROM RDB$DATABASE UNION ALL SELECT 6 FROM RDB$DATABASE) F
  WHERE C.cdCampo IN (1, 3, 8, 9, 10, 11, 15, 16, 19)
    AND NOT EXISTS (SELECT 1 FROM emrConfigRelDesempLote E WHERE E.cdEmpresa = 0);
@

[02/02/2027]
-- The feed mill's note lines take their accounts from a group of their own; it has no operation letter,
-- so an account registered in it is an expense or an income as the note it was registered from.
UPDATE OR INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (31, 'FÁBRICA DE RAÇÃO') MATCHING (cdGrupoConta);
@

[16/01/2027]
-- The purchase a feed-mill ingredient sale writes for the buying farm of the same database is marked as
-- generated, as the ration's already is, so the sale finds it again when it is altered or excluded.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EFABLANCAMENTOINGREDIENTE'
    AND RDB$FIELD_NAME = 'FLGERADOAUTOMATICO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE efabLancamentoIngrediente ADD flGeradoAutomatico VARCHAR(1)';
END^
SET TERM ; ^
@

[10/01/2027]
-- A note taken out of the finance pending list gets a placeholder entry with a negative key, counted down
-- by a generator of its own (the lowest key less one collided between two users).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'SEQ_EVDMOVFINANCEIRA_PENDENCIA')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_EVDMOVFINANCEIRA_PENDENCIA';
END^
SET TERM ; ^
@

[07/01/2027]
-- The feed-mill screen keeps one saved filter per farm and user: a second row that two stations created at
-- once goes (the oldest stays) and a unique key keeps it that way.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE m INTEGER;
BEGIN
  DELETE FROM efabFiltroBasico F WHERE EXISTS (SELECT 1 FROM efabFiltroBasico O WHERE O.cdEmpresa = F.cdEmpresa
    AND O.cdUsuario = F.cdUsuario AND O.cdFiltroBasico < F.cdFiltroBasico);
  SELECT COALESCE(MAX(cdFiltroBasico), 0) FROM efabFiltroBasico INTO :m;
  IF (m > GEN_ID(SEQ_EFABFILTROBASICO, 0)) THEN
    EXECUTE STATEMENT 'ALTER SEQUENCE SEQ_EFABFILTROBASICO RESTART WITH ' || :m;
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'UNQ_EFABFILTROBASICO_USUARIO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE efabFiltroBasico ADD CONSTRAINT UNQ_EFABFILTROBASICO_USUARIO UNIQUE (cdEmpresa, cdUsuario)';
END^
SET TERM ; ^
@

[03/01/2027]
-- A feed-mill entry added, changed or removed on an earlier day recomputes the stored balances of the later
-- days too (each cost counts the purchases up to its day); the balances already stored are rebuilt once.
SET TERM ^ ;
-- The balance of a product's day and of every later day stored: a cost counts the purchases up to its day,
-- so an entry added, changed or removed on an earlier day changes the later balances too.
CREATE OR ALTER PROCEDURE SP_ATUALIZA_SALDO_DESDE (TIPO VARCHAR(1), CDPRODUTO INTEGER, CDEMPRESA INTEGER, DATA DATE)
AS
DECLARE VARIABLE DT DATE;
BEGIN
  IF (CDPRODUTO IS NULL OR CDEMPRESA IS NULL OR DATA IS NULL) THEN EXIT;
  EXECUTE PROCEDURE SP_ATUALIZA_SALDO(:TIPO, :CDPRODUTO, :CDEMPRESA, :DATA);
  IF (TIPO = 'I') THEN
    FOR SELECT data FROM efabSaldoIngrediente WHERE cdIngrediente = :CDPRODUTO AND cdEmpresa = :CDEMPRESA AND data > :DATA
    INTO :DT DO EXECUTE PROCEDURE SP_ATUALIZA_SALDO('I', :CDPRODUTO, :CDEMPRESA, :DT);
  ELSE IF (TIPO = 'N') THEN
    FOR SELECT data FROM efabSaldoNucleo WHERE cdNucleo = :CDPRODUTO AND cdEmpresa = :CDEMPRESA AND data > :DATA
    INTO :DT DO EXECUTE PROCEDURE SP_ATUALIZA_SALDO('N', :CDPRODUTO, :CDEMPRESA, :DT);
  ELSE
    FOR SELECT data FROM efabSaldoRacao WHERE cdRacao = :CDPRODUTO AND cdEmpresa = :CDEMPRESA AND data > :DATA
    INTO :DT DO EXECUTE PROCEDURE SP_ATUALIZA_SALDO('R', :CDPRODUTO, :CDEMPRESA, :DT);
END^

CREATE OR ALTER TRIGGER TRG_EFABLANCINGREDIENTE_SALDO FOR efabLancamentoIngrediente ACTIVE AFTER INSERT OR UPDATE OR DELETE
POSITION 10 AS
BEGIN
  -- bulk work (a date move, a cost rewrite) rebuilds the balances once, with SP_RECALCULA_SALDOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('I', OLD.cdIngrediente, OLD.cdEmpresa, OLD.dtLancamento);
    IF (INSERTING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('I', NEW.cdIngrediente, NEW.cdEmpresa, NEW.dtLancamento);
  END
END^

CREATE OR ALTER TRIGGER TRG_EFABLANCNUCLEO_SALDO FOR efabLancamentoNucleo ACTIVE AFTER INSERT OR UPDATE OR DELETE
POSITION 10 AS
BEGIN
  -- bulk work (a date move, a cost rewrite) rebuilds the balances once, with SP_RECALCULA_SALDOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('N', OLD.cdNucleo, OLD.cdEmpresa, OLD.dtLancamento);
    IF (INSERTING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('N', NEW.cdNucleo, NEW.cdEmpresa, NEW.dtLancamento);
  END
END^

CREATE OR ALTER TRIGGER TRG_EFABLANCRACAO_SALDO FOR efabLancamentoRacao ACTIVE AFTER INSERT OR UPDATE OR DELETE
POSITION 10 AS
BEGIN
  -- bulk work (a date move, a cost rewrite) rebuilds the balances once, with SP_RECALCULA_SALDOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('R', OLD.cdRacao, OLD.cdEmpresa, OLD.dtLancamento);
    IF (INSERTING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('R', NEW.cdRacao, NEW.cdEmpresa, NEW.dtLancamento);
  END
END^
SET TERM ; ^
EXECUTE PROCEDURE SP_RECALCULA_SALDOS;
@

[01/01/2027]
-- A deleted farm that other farms bought from or sold to stays in their rows as an inactive entity with a
-- negative code of its own, counted down by this sequence.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'SEQ_EVDENTIDADE_GRANJA')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_EVDENTIDADE_GRANJA';
END^
SET TERM ; ^
@

[28/12/2026]
-- The feed mill's pending list is rebuilt per connection: each takes its number from a generator and
-- rebuilds and lists only its own rows. A database created from the schema already has both.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'SEQ_EFABAUXPENDENCIAS_EMUSO')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_EFABAUXPENDENCIAS_EMUSO';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EFABAUXPENDENCIAS_EMUSO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EFABAUXPENDENCIAS_EMUSO ON efabAuxPendencias (cdEmUso)';
END^
SET TERM ; ^
@

[25/12/2026]
-- the herd summaries and the feed balances are kept by their triggers row by row; bulk work (the
-- demonstration farm's date move, the cost rewrite) turns them off for its own transaction and rebuilds
-- them once at its end
SET TERM ^ ;
CREATE OR ALTER TRIGGER TRG_EMRMOVANIMAIS_MORTESPARTO FOR emrMovAnimais ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
      IF (OLD.flTipo = 'O' AND OLD.cdFase = 2) THEN EXECUTE PROCEDURE SP_ATUALIZA_MORTESPARTO(OLD.cdRelacionado);
    IF (INSERTING OR UPDATING) THEN
      IF (NEW.flTipo = 'O' AND NEW.cdFase = 2) THEN EXECUTE PROCEDURE SP_ATUALIZA_MORTESPARTO(NEW.cdRelacionado);
  END
END^

CREATE OR ALTER TRIGGER TRG_EMRDESMAME_CONSOLIDA FOR emrDesmame ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
    BEGIN
      EXECUTE PROCEDURE SP_ATUALIZA_DESMAMESPARCIAIS(OLD.cdCobertura);
      EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
    END
    IF (INSERTING OR UPDATING) THEN
    BEGIN
      EXECUTE PROCEDURE SP_ATUALIZA_DESMAMESPARCIAIS(NEW.cdCobertura);
      IF (INSERTING OR NEW.cdMatriz IS DISTINCT FROM OLD.cdMatriz) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(NEW.cdMatriz);
    END
  END
END^

CREATE OR ALTER TRIGGER TRG_EMRMATRIZ_CONSOLIDA FOR emrMatriz ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
    ELSE IF (INSERTING OR NEW.dtEntrada IS DISTINCT FROM OLD.dtEntrada OR NEW.cdMatriz <> OLD.cdMatriz) THEN
    BEGIN
      IF (UPDATING) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
      EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(NEW.cdMatriz);
    END
  END
END^

CREATE OR ALTER TRIGGER TRG_EMRCOBERTURA_CONSOLIDA FOR emrCobertura ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
    IF (INSERTING OR NEW.cdMatriz IS DISTINCT FROM OLD.cdMatriz) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(NEW.cdMatriz);
  END
END^

CREATE OR ALTER TRIGGER TRG_EMRPARTO_CONSOLIDA FOR emrParto ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
    BEGIN
      EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
      EXECUTE PROCEDURE SP_ATUALIZA_DESMAMESPARCIAIS(OLD.cdCobertura);
    END
    IF (INSERTING OR UPDATING) THEN
    BEGIN
      IF (INSERTING OR NEW.cdMatriz IS DISTINCT FROM OLD.cdMatriz) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(NEW.cdMatriz);
      EXECUTE PROCEDURE SP_ATUALIZA_DESMAMESPARCIAIS(NEW.cdCobertura);
    END
  END
END^

CREATE OR ALTER TRIGGER TRG_EMROCORRENCIA_CONSOLIDA FOR emrOcorrencia ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
    IF (INSERTING OR NEW.cdMatriz IS DISTINCT FROM OLD.cdMatriz) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(NEW.cdMatriz);
  END
END^

CREATE OR ALTER TRIGGER TRG_EFABLANCINGREDIENTE_SALDO FOR efabLancamentoIngrediente ACTIVE AFTER INSERT OR UPDATE OR DELETE
POSITION 10 AS
BEGIN
  -- bulk work (a date move, a cost rewrite) rebuilds the balances once, with SP_RECALCULA_SALDOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO('I', OLD.cdIngrediente, OLD.cdEmpresa, OLD.dtLancamento);
    IF (INSERTING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO('I', NEW.cdIngrediente, NEW.cdEmpresa, NEW.dtLancamento);
  END
END^

CREATE OR ALTER TRIGGER TRG_EFABLANCNUCLEO_SALDO FOR efabLancamentoNucleo ACTIVE AFTER INSERT OR UPDATE OR DELETE
POSITION 10 AS
BEGIN
  -- bulk work (a date move, a cost rewrite) rebuilds the balances once, with SP_RECALCULA_SALDOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO('N', OLD.cdNucleo, OLD.cdEmpresa, OLD.dtLancamento);
    IF (INSERTING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO('N', NEW.cdNucleo, NEW.cdEmpresa, NEW.dtLancamento);
  END
END^

CREATE OR ALTER TRIGGER TRG_EFABLANCRACAO_SALDO FOR efabLancamentoRacao ACTIVE AFTER INSERT OR UPDATE OR DELETE
POSITION 10 AS
BEGIN
  -- bulk work (a date move, a cost rewrite) rebuilds the balances once, with SP_RECALCULA_SALDOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO('R', OLD.cdRacao, OLD.cdEmpresa, OLD.dtLancamento);
    IF (INSERTING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO('R', NEW.cdRacao, NEW.cdEmpresa, NEW.dtLancamento);
  END
END^

-- Rebuilds the balance of each product, farm and entry date from the entries alone.
CREATE OR ALTER PROCEDURE SP_RECALCULA_SALDOS
AS
DECLARE VARIABLE CD INTEGER;
DECLARE VARIABLE EMP INTEGER;
DECLARE VARIABLE DT DATE;
BEGIN
  DELETE FROM efabSaldoIngrediente;
  DELETE FROM efabSaldoNucleo;
  DELETE FROM efabSaldoRacao;
  FOR SELECT DISTINCT cdIngrediente, cdEmpresa, dtLancamento FROM efabLancamentoIngrediente INTO :CD, :EMP, :DT DO
    EXECUTE PROCEDURE SP_ATUALIZA_SALDO('I', :CD, :EMP, :DT);
  FOR SELECT DISTINCT cdNucleo, cdEmpresa, dtLancamento FROM efabLancamentoNucleo INTO :CD, :EMP, :DT DO
    EXECUTE PROCEDURE SP_ATUALIZA_SALDO('N', :CD, :EMP, :DT);
  FOR SELECT DISTINCT cdRacao, cdEmpresa, dtLancamento FROM efabLancamentoRacao INTO :CD, :EMP, :DT DO
    EXECUTE PROCEDURE SP_ATUALIZA_SALDO('R', :CD, :EMP, :DT);
END^

-- Rewrites every stored cost: the balance of each product, farm and entry date, and the cost of the entries.
CREATE OR ALTER PROCEDURE SP_RECALCULA_TODOS_CUSTOS
AS
DECLARE VARIABLE ADIADO VARCHAR(255);
DECLARE VARIABLE R INTEGER;
BEGIN
  EXECUTE PROCEDURE SP_RECALCULA_SALDOS;
  -- the cost column is no input of the balances: their triggers stay quiet while it is rewritten
  ADIADO = RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS');
  R = RDB$SET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS', 'S');
  UPDATE efabLancamentoIngrediente L SET vlCustoAtual =
    (SELECT s_vlMediaPonderada FROM SP_CUSTOINGREDIENTE(L.cdIngrediente, L.cdEmpresa, L.dtLancamento));
  UPDATE efabLancamentoNucleo L SET vlCustoAtual =
    (SELECT s_vlMediaPonderada FROM SP_CUSTONUCLEO(L.cdNucleo, L.cdEmpresa, L.dtLancamento));
  UPDATE efabLancamentoRacao L SET vlCustoAtual =
    (SELECT s_vlMediaPonderada FROM SP_CUSTORACAO(L.cdRacao, L.cdEmpresa, L.dtLancamento));
  R = RDB$SET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS', ADIADO);
END^
SET TERM ; ^
@

[21/12/2026]
-- The feed mill's cost of a product counts only the valued entries that bring it in (purchases, and the
-- valued productions of nuclei and rations): a stock-count loss, a sale or an entry without a price no
-- longer enters the weighted average nor the last purchase. The purchase forecast consumes an ingredient
-- by the productions that deduct it ("R", "N"). Parameters and result columns are unchanged.
SET TERM ^ ;
EXECUTE SCRIPT "Procedimentos/sp_custofabrica.sql"^
EXECUTE SCRIPT "Procedimentos/sp_ingrediente_previsao_compra.sql"^
SET TERM ; ^
@

[20/12/2026]
-- The worksheets of the collection screen, numbered as the screen asks for them (13 to 19 are reserved),
-- with their columns for the model farm 0, copied to every farm. The numbering changed, so columns written
-- under the former numbers go. One row of saved options per farm: the unique key guards two first saves at once.
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (1, 'Ficha de Cobertura') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (2, 'Ficha de Cobertura (quatro colunas)') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (3, 'Ficha de Parto') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (4, 'Ficha de Desmame (preenchida)') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (5, 'Ficha de Venda de Matrizes e Machos') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (6, 'Ficha de Morte de Matrizes e Machos') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (7, 'Ficha de Morte e Movimentação na Maternidade') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (8, 'Ficha de Morte na Maternidade') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (9, 'Ficha de Movimentação na Maternidade') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (10, 'Ficha de Consumo de Ração') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (11, 'Ficha de Vacinas e Medicamentos dos Lotes') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (12, 'Ficha de Cio Coletivo') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (13, 'Reservado') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (14, 'Reservado') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (15, 'Reservado') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (16, 'Reservado') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (17, 'Reservado') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (18, 'Reservado') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (19, 'Reservado') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (20, 'Ficha de Mãe de Leite') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (21, 'Ficha de Desmame') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (22, 'Formulário de Venda') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (23, 'Formulário de Morte') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (24, 'Formulário de Compra') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (25, 'Formulário de Transferência entre Lotes') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (26, 'Formulário de Transferência entre Fases') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (27, 'Ficha de Vacinas e Medicamentos do Plantel') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (28, 'Ficha de Descarte de Matrizes e Machos') MATCHING (cdFormulario);
UPDATE OR INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (29, 'Ficha de Perdas Reprodutivas') MATCHING (cdFormulario);
DELETE FROM evdFormularioCampo;
DELETE FROM evdFormulario WHERE cdFormulario > 29;
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (1, 1, 0, NULL, '[ID1]', 'Matriz', 'Matriz', '1234', 20, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (1, 2, 0, NULL, 'Últ. Desm.', 'UltDesmame', 'Último Desmame', '[Data]-25', 18, 10, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (1, 3, 0, NULL, 'Data', NULL, 'Data da Cobertura', '[Data]', 18, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (1, 4, 0, NULL, '[Macho]', NULL, '[Macho]', '567', 18, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (1, 5, 0, NULL, 'Hora', NULL, 'Hora da Cobertura', '08:00', 12, 6, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (1, 6, 0, NULL, 'Peso', NULL, 'Peso da Matriz', '180', 12, 6, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (1, 7, 0, NULL, 'Toucinho', NULL, 'Toucinho', '15', 12, 6, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (1, 8, 0, NULL, 'Score', NULL, 'Score Corporal', '3', 10, 6, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (1, 9, 0, NULL, 'Funcionário', NULL, 'Funcionário', 'JOÃO', 20, 10, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (1, 10, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (2, 1, 0, NULL, '[ID1]', 'Matriz', 'Matriz', '1234', 15, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (2, 2, 0, NULL, 'Data', NULL, 'Data da Cobertura', '[Data]', 15, 11, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (2, 3, 0, NULL, '[Macho]', NULL, '[Macho]', '567', 15, 11, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (2, 4, 0, NULL, 'Obs.', NULL, 'Observações', NULL, 15, 14, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (2, 5, 0, NULL, '', NULL, 'Espaço', NULL, 2, 4, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (2, 6, 0, NULL, '[ID1]', 'Matriz2', 'Matriz (2)', '1235', 15, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (2, 7, 0, NULL, 'Data', NULL, 'Data da Cobertura (2)', '[Data]', 15, 11, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (2, 8, 0, NULL, '[Macho]', NULL, '[Macho] (2)', '567', 15, 11, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (2, 9, 0, NULL, 'Obs.', NULL, 'Observações (2)', NULL, 15, -1, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 1, 0, NULL, '[ID1]', 'Matriz', 'Matriz', '1234', 18, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 2, 0, NULL, 'Ciclo', 'nuCiclos', 'Ciclo', '3', 10, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 3, 0, NULL, 'Previsão', 'Previsao', 'Previsão', '[Data]+2', 18, 9, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 4, 0, NULL, 'Data', NULL, 'Data do Parto', '[Data]', 18, 9, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 5, 0, NULL, 'Vivos', NULL, 'Vivos', '12', 10, 5, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 6, 0, NULL, 'Nati', NULL, 'Natimortos', '1', 10, 5, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 7, 0, NULL, 'Mumif.', NULL, 'Mumificados', '0', 10, 5, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 8, 0, NULL, 'B.V.', NULL, 'Baixa Viab.', '1', 10, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 9, 0, NULL, 'Peso Leit.', NULL, 'Peso da Leitegada', '16,5', 14, 7, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 10, 0, NULL, 'TP', NULL, 'Tipo de Parto', 'N', 8, 4, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 11, 0, NULL, 'Peso', NULL, 'Peso da Matriz', '210', 12, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 12, 0, NULL, 'Toucinho', NULL, 'Toucinho', '17', 12, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 13, 0, NULL, 'Score', NULL, 'Score Corporal', '3', 10, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 14, 0, NULL, 'Funcionário', NULL, 'Funcionário', 'JOÃO', 18, 8, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (3, 15, 0, NULL, 'Observações', NULL, 'Observações', NULL, 25, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 1, 0, NULL, '[ID1]', 'Matriz', 'Matriz', '1234', 18, 9, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 2, 0, NULL, 'Previsão', 'Previsao', 'Previsão', '[Data]', 18, 8, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 3, 0, NULL, 'Vivos', 'Vivos', 'Vivos', '12', 8, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 4, 0, NULL, 'Rec.', 'Rec', 'Recebidos', '1', 8, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 5, 0, NULL, 'Doad.', 'Doad', 'Doados', '0', 8, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 6, 0, NULL, 'Mortos', 'Mortos', 'Mortos', '1', 8, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 7, 0, NULL, 'Saldo', 'Saldo', 'Saldo de Leitões', '12', 8, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 8, 0, NULL, 'Data', NULL, 'Data do Desmame', '[Data]', 18, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 9, 0, NULL, 'Desm.', NULL, 'Desmamados', '12', 8, 6, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 10, 0, NULL, 'Peso Leit.', NULL, 'Peso dos Leitões', '78', 12, 6, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 11, 0, NULL, 'Peso', NULL, 'Peso da Matriz', '190', 12, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 12, 0, NULL, 'Toucinho', NULL, 'Toucinho', '14', 12, 5, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 13, 0, NULL, 'Score', NULL, 'Score Corporal', '3', 10, 4, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 14, 0, NULL, 'Lote', NULL, 'Localização Lote', '25', 12, 6, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 15, 0, NULL, 'Local', NULL, 'Localização Matriz', 'G1', 12, 6, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (4, 16, 0, NULL, 'Observações', NULL, 'Observações', NULL, 20, -1, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (5, 1, 0, NULL, '[ID1]', NULL, 'Animal', '1234', 20, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (5, 2, 0, NULL, 'Data', NULL, 'Data da Venda', '[Data]', 18, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (5, 3, 0, NULL, 'Causa', NULL, 'Causa', '3', 12, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (5, 4, 0, NULL, 'Peso', NULL, 'Peso', '230', 12, 8, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (5, 5, 0, NULL, 'Valor', NULL, 'Valor', '950,00', 15, 10, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (5, 6, 0, NULL, 'Comprador', NULL, 'Comprador', 'FRIGORÍFICO', 25, 15, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (5, 7, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (6, 1, 0, NULL, '[ID1]', NULL, 'Animal', '1234', 20, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (6, 2, 0, NULL, 'Data', NULL, 'Data da Morte', '[Data]', 18, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (6, 3, 0, NULL, 'Causa', NULL, 'Causa', '5', 12, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (6, 4, 0, NULL, 'Local', NULL, 'Local', 'GESTAÇÃO', 20, 12, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (6, 5, 0, NULL, 'Funcionário', NULL, 'Funcionário', 'JOÃO', 20, 12, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (6, 6, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 1, 0, 'Morte', '[ID1]', NULL, 'Matriz', '1234', 14, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 2, 0, 'Morte', 'Data', NULL, 'Data da Morte', '[Data]', 14, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 3, 0, 'Morte', 'Qtde', NULL, 'Mortos', '1', 8, 5, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 4, 0, 'Morte', 'Causa', NULL, 'Causa', '2', 8, 6, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 5, 0, 'Morte', 'Func.', NULL, 'Funcionário', 'JOÃO', 14, 8, 1, 1, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 6, 0, 'Morte', 'Hora', NULL, 'Hora', '10:30', 10, 6, 1, 2, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 7, 0, 'Movimentação', 'Data', NULL, 'Data da Movimentação', '[Data]', 14, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 8, 0, 'Movimentação', 'Doadora', NULL, 'Matriz Doadora', '1234', 14, 9, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 9, 0, 'Movimentação', 'Receptora', NULL, 'Matriz Receptora', '1250', 14, 9, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 10, 0, 'Movimentação', 'Qtde', NULL, 'Leitões Movimentados', '2', 8, 5, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 11, 0, 'Movimentação', 'Func.', NULL, 'Funcionário', 'JOÃO', 14, 8, 1, 1, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (7, 12, 0, 'Movimentação', 'Hora', NULL, 'Hora', '10:30', 10, -1, 1, 2, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 1, 0, NULL, '[ID1]', NULL, 'Matriz', '1234', 14, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 2, 0, NULL, 'Data', NULL, 'Data da Morte', '[Data]', 14, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 3, 0, NULL, 'Qtde', NULL, 'Mortos', '1', 8, 6, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 4, 0, NULL, 'Causa', NULL, 'Causa', '2', 8, 7, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 5, 0, NULL, 'Func.', NULL, 'Funcionário', 'JOÃO', 14, 10, 1, 1, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 6, 0, NULL, 'Hora', NULL, 'Hora', '10:30', 10, 7, 1, 2, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 7, 0, NULL, '[ID1]', NULL, 'Matriz', '1234', 14, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 8, 0, NULL, 'Data', NULL, 'Data da Morte', '[Data]', 14, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 9, 0, NULL, 'Qtde', NULL, 'Mortos', '1', 8, 6, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 10, 0, NULL, 'Causa', NULL, 'Causa', '2', 8, 7, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 11, 0, NULL, 'Func.', NULL, 'Funcionário', 'JOÃO', 14, 10, 1, 1, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (8, 12, 0, NULL, 'Hora', NULL, 'Hora', '10:30', 10, -1, 1, 2, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (9, 1, 0, NULL, 'Data', NULL, 'Data da Movimentação', '[Data]', 14, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (9, 2, 0, NULL, 'Doadora', NULL, 'Matriz Doadora', '1234', 14, 14, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (9, 3, 0, NULL, 'Receptora', NULL, 'Matriz Receptora', '1250', 14, 14, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (9, 4, 0, NULL, 'Qtde', NULL, 'Leitões Movimentados', '2', 8, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (9, 5, 0, NULL, 'Data', NULL, 'Data da Movimentação', '[Data]', 14, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (9, 6, 0, NULL, 'Doadora', NULL, 'Matriz Doadora', '1234', 14, 14, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (9, 7, 0, NULL, 'Receptora', NULL, 'Matriz Receptora', '1250', 14, 14, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (9, 8, 0, NULL, 'Qtde', NULL, 'Leitões Movimentados', '2', 8, -1, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (10, 1, 0, NULL, 'Data', 'Data', 'Data', '[Data]', 18, 14, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (10, 2, 0, NULL, 'Lote', NULL, 'Lote', '25', 12, 10, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (10, 3, 0, NULL, 'Fase', NULL, 'Fase', '[Fase];C', 10, 8, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (10, 4, 0, NULL, 'Ração', NULL, 'Ração', '[Racao];1', 20, 18, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (10, 5, 0, NULL, 'Qtde (kg)', NULL, 'Quantidade', '500', 15, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (10, 6, 0, NULL, 'Funcionário', NULL, 'Funcionário', 'JOÃO', 20, 12, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (10, 7, 0, NULL, 'Observações', NULL, 'Observações', NULL, 25, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (11, 1, 0, NULL, 'Data', NULL, 'Data', '[Data]', 18, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (11, 2, 0, NULL, 'Lote', NULL, 'Lote', '25', 12, 9, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (11, 3, 0, NULL, '[ID1]', NULL, 'Matriz', '1234', 15, 9, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (11, 4, 0, NULL, '[Macho]', NULL, '[Macho]', '567', 15, 9, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (11, 5, 0, NULL, 'Fase', NULL, 'Fase', '[Fase];C', 10, 7, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (11, 6, 0, NULL, 'Vacina/Med.', NULL, 'Vacina/Medicamento', '[Vacina];2', 20, 15, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (11, 7, 0, NULL, 'Animais', NULL, 'Animais', '120', 10, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (11, 8, 0, NULL, 'Dose', NULL, 'Dose', '2', 10, 7, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (11, 9, 0, NULL, 'Observações', NULL, 'Observações', NULL, 25, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (12, 1, 0, NULL, '[Marra]', NULL, '[Marra]', '1234', 20, 14, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (12, 2, 0, NULL, 'Idade', NULL, 'Idade', '190', 10, 8, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (12, 3, 0, NULL, '1º Cio', NULL, '1º Cio', '[Data]-42', 18, 13, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (12, 4, 0, NULL, '2º Cio', NULL, '2º Cio', '[Data]-21', 18, 13, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (12, 5, 0, NULL, '3º Cio', NULL, '3º Cio', '[Data]', 18, 13, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (12, 6, 0, NULL, 'Cobertura', NULL, 'Data da Cobertura', '[Data]', 18, 13, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (12, 7, 0, NULL, 'Observações', NULL, 'Observações', NULL, 25, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (13, 1, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (14, 1, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (15, 1, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (16, 1, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (17, 1, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (18, 1, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (19, 1, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (20, 1, 0, NULL, 'Data', NULL, 'Data', '[Data]', 18, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (20, 2, 0, NULL, 'Doadora', NULL, 'Matriz Doadora', '1234', 15, 13, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (20, 3, 0, NULL, 'Mãe de Leite', NULL, 'Mãe de Leite', '1250', 15, 13, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (20, 4, 0, NULL, 'Leitões', NULL, 'Leitões Transferidos', '10', 10, 9, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (20, 5, 0, NULL, 'Idade', NULL, 'Idade dos Leitões', '18', 10, 9, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (20, 6, 0, NULL, 'Funcionário', NULL, 'Funcionário', 'JOÃO', 20, 12, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (20, 7, 0, NULL, 'Observações', NULL, 'Observações', NULL, 25, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (21, 1, 0, NULL, '[ID1]', NULL, 'Matriz', '1234', 18, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (21, 2, 0, NULL, 'Data', NULL, 'Data do Desmame', '[Data]', 18, 11, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (21, 3, 0, NULL, 'Desm.', NULL, 'Desmamados', '12', 8, 7, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (21, 4, 0, NULL, 'Peso Leit.', NULL, 'Peso dos Leitões', '78', 12, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (21, 5, 0, NULL, 'Peso', NULL, 'Peso da Matriz', '190', 12, 7, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (21, 6, 0, NULL, 'Toucinho', NULL, 'Toucinho', '14', 12, 7, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (21, 7, 0, NULL, 'Score', NULL, 'Score Corporal', '3', 10, 6, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (21, 8, 0, NULL, 'Lote', NULL, 'Localização Lote', '25', 12, 8, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (21, 9, 0, NULL, 'Local', NULL, 'Localização Matriz', 'G1', 12, 8, 1, 0, 'N', 'N', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (21, 10, 0, NULL, 'Observações', NULL, 'Observações', NULL, 20, -1, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (22, 1, 0, NULL, 'Data', NULL, 'Data', '[Data]', 18, 11, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (22, 2, 0, NULL, 'Lote', NULL, 'Lote', '25', 12, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (22, 3, 0, NULL, 'Fase', NULL, 'Fase', '[FaseVenda]', 8, 6, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (22, 4, 0, NULL, 'Qtde', NULL, 'Quantidade', '10', 10, 7, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (22, 5, 0, NULL, 'Peso Total', NULL, 'Peso', '[PesoVenda]*10', 15, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (22, 6, 0, NULL, 'Valor', NULL, 'Valor', '[ValorVenda]*10', 15, 10, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (22, 7, 0, NULL, 'T.V.', NULL, 'Tipo de Venda', 'N', 8, 6, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (22, 8, 0, NULL, 'Nota', NULL, 'Nota Fiscal', '1520', 12, 8, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (22, 9, 0, NULL, 'Observações', NULL, 'Observações', NULL, 25, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (23, 1, 0, NULL, 'Data', NULL, 'Data', '[Data]', 18, 11, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (23, 2, 0, NULL, 'Lote', NULL, 'Lote', '25', 12, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (23, 3, 0, NULL, 'Fase', NULL, 'Fase', '[FaseMorte]', 8, 6, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (23, 4, 0, NULL, 'Qtde', NULL, 'Quantidade', '1', 10, 7, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (23, 5, 0, NULL, 'Peso', NULL, 'Peso', '15', 12, 8, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (23, 6, 0, NULL, 'Causa', NULL, 'Causa', '4', 10, 7, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (23, 7, 0, NULL, 'Funcionário', NULL, 'Funcionário', 'JOÃO', 20, 12, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (23, 8, 0, NULL, 'Observações', NULL, 'Observações', NULL, 25, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (24, 1, 0, NULL, 'Data', NULL, 'Data', '[Data]', 18, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (24, 2, 0, NULL, 'Lote', NULL, 'Lote', '25', 12, 7, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (24, 3, 0, NULL, 'Fase', NULL, 'Fase', '[FaseCompra]', 8, 6, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (24, 4, 0, NULL, 'Qtde', NULL, 'Quantidade', '100', 10, 7, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (24, 5, 0, NULL, 'Peso Total', NULL, 'Peso', '[PesoCompra]*100', 15, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (24, 6, 0, NULL, 'Idade', NULL, 'Idade', '[IdadeCompra]', 10, 6, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (24, 7, 0, NULL, 'Nascimento', NULL, 'Data de Nascimento', '[DataNascCompra]', 18, 10, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (24, 8, 0, NULL, 'Valor', NULL, 'Valor', '9.500,00', 15, 9, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (24, 9, 0, NULL, 'Fornecedor', NULL, 'Fornecedor', 'UPL', 20, 10, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (24, 10, 0, NULL, 'Observações', NULL, 'Observações', NULL, 20, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (25, 1, 0, NULL, 'Data', NULL, 'Data', '[Data]', 18, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (25, 2, 0, NULL, 'Origem', NULL, 'Lote de Origem', '25', 12, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (25, 3, 0, NULL, 'Destino', NULL, 'Lote de Destino', '26', 12, 10, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (25, 4, 0, NULL, 'Fase', NULL, 'Fase', '[FaseTransf]', 8, 7, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (25, 5, 0, NULL, 'Qtde', NULL, 'Quantidade', '10', 10, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (25, 6, 0, NULL, 'Peso Total', NULL, 'Peso', '[PesoTransf]*10', 15, 10, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (25, 7, 0, NULL, 'Observações', NULL, 'Observações', NULL, 25, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (26, 1, 0, NULL, 'Data', NULL, 'Data', '[Data]', 18, 11, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (26, 2, 0, NULL, 'Lote', NULL, 'Lote', '25', 12, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (26, 3, 0, NULL, 'De', NULL, 'Fase de Origem', 'C', 8, 6, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (26, 4, 0, NULL, 'Para', NULL, 'Fase de Destino', '[FaseTransf]', 8, 6, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (26, 5, 0, NULL, 'Lote Destino', NULL, 'Lote de Destino', '26', 12, 9, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (26, 6, 0, NULL, 'Qtde', NULL, 'Quantidade', '100', 10, 7, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (26, 7, 0, NULL, 'Peso Total', NULL, 'Peso', '[PesoTransf]*100', 15, 10, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (26, 8, 0, NULL, 'Observações', NULL, 'Observações', NULL, 25, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (27, 1, 0, NULL, 'Data', NULL, 'Data', '[Data]', 18, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (27, 2, 0, NULL, '[ID1]', NULL, 'Animal', '1234', 18, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (27, 3, 0, NULL, 'Fase', NULL, 'Fase', 'REP', 8, 7, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (27, 4, 0, NULL, 'Vacina/Med.', NULL, 'Vacina/Medicamento', '[Vacina];2', 20, 16, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (27, 5, 0, NULL, 'Dose', NULL, 'Dose', '2', 10, 7, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (27, 6, 0, NULL, 'Funcionário', NULL, 'Funcionário', 'JOÃO', 20, 12, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (27, 7, 0, NULL, 'Observações', NULL, 'Observações', NULL, 25, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (28, 1, 0, NULL, '[ID1]', NULL, 'Animal', '1234', 20, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (28, 2, 0, NULL, 'Data', NULL, 'Data do Descarte', '[Data]', 18, 12, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (28, 3, 0, NULL, 'Causa', NULL, 'Causa', '7', 12, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (28, 4, 0, NULL, 'Peso', NULL, 'Peso', '240', 12, 8, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (28, 5, 0, NULL, 'Destino', NULL, 'Destino', 'FRIGORÍFICO', 20, 12, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (28, 6, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (29, 1, 0, NULL, '[ID1]', NULL, 'Matriz', '1234', 20, 14, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (29, 2, 0, NULL, 'Data', NULL, 'Data', '[Data]', 18, 13, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (29, 3, 0, NULL, 'Tipo', NULL, 'Tipo de Perda', 'A', 10, 8, 1, 0, 'S', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (29, 4, 0, NULL, 'Funcionário', NULL, 'Funcionário', 'JOÃO', 20, 13, 1, 0, 'N', 'S', 'N');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao) VALUES (29, 5, 0, NULL, 'Observações', NULL, 'Observações', NULL, 30, -1, 1, 0, 'N', 'S', 'S');
INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, stCaption, stField, stDescricao, stValorExemplo, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao)
  SELECT F.cdFormulario, F.cdFormularioCampo, E.cdEmpresa, F.stCaptionGrupo, F.stCaption, F.stField, F.stDescricao, F.stValorExemplo, F.nuLarguraMinima, F.nuPercentLargura, F.nuFrequenciaLinha, F.nuGrupoVisivel, F.flObrigatorio, F.flVisivelInterface, F.flVisivelImpressao
  FROM evdFormularioCampo F CROSS JOIN emrEmpresa E WHERE F.cdEmpresa = 0 AND E.cdEmpresa <> 0;
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE m INTEGER;
BEGIN
  DELETE FROM emrFormularioINI I WHERE EXISTS (SELECT 1 FROM emrFormularioINI O WHERE O.cdEmpresa = I.cdEmpresa
    AND O.cdFormularioINI < I.cdFormularioINI);
  SELECT COALESCE(MAX(cdFormularioINI), 0) FROM emrFormularioINI INTO :m;
  IF (m > GEN_ID(SEQ_EMRFORMULARIOINI, 0)) THEN
    EXECUTE STATEMENT 'ALTER SEQUENCE SEQ_EMRFORMULARIOINI RESTART WITH ' || :m;
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'UNQ_EMRFORMULARIOINI_EMPRESA')) THEN
    EXECUTE STATEMENT 'ALTER TABLE emrFormularioINI ADD CONSTRAINT UNQ_EMRFORMULARIOINI_EMPRESA UNIQUE (cdEmpresa)';
END^
SET TERM ; ^
@

[17/12/2026]
-- The work tables become one global temporary table per kind, shared by every connection (the rows
-- stay each connection's own); the program makes them right after this section, while the update
-- holds the database. The numbered tables of the runs of before (AUXT_<name>_<number>) go.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE n VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL
        AND TRIM(RDB$RELATION_NAME) SIMILAR TO 'AUXT\_%\_[0-9]+' ESCAPE '\'
      INTO :n DO
    EXECUTE STATEMENT 'DROP TABLE "' || REPLACE(n, '"', '""') || '"';
END^
SET TERM ; ^
@

[16/12/2026]
-- the movements of one kind in a period (piglet deaths and sales of the performance indices);
-- a database created from the schema already has it
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRMOVANIMAIS_TIPODATA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EMRMOVANIMAIS_TIPODATA ON emrMovAnimais (flTipo, dtMovimentacao)';
END^
SET TERM ; ^
@

[13/12/2026]
-- A new farm can grade its lots: the lot grade list starts with four grades where it is empty (a list
-- the farm already has stays as it is), and the grade key's generator starts past the codes used.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE m INTEGER;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM emrClassificacaoLote)) THEN
  BEGIN
    INSERT INTO emrClassificacaoLote (cdClassificacaoLote, nmClassificacaoLote) VALUES (1, 'ÓTIMO');
    INSERT INTO emrClassificacaoLote (cdClassificacaoLote, nmClassificacaoLote) VALUES (2, 'BOM');
    INSERT INTO emrClassificacaoLote (cdClassificacaoLote, nmClassificacaoLote) VALUES (3, 'REGULAR');
    INSERT INTO emrClassificacaoLote (cdClassificacaoLote, nmClassificacaoLote) VALUES (4, 'RUIM');
  END
  SELECT COALESCE(MAX(cdClassificacaoLote), 0) FROM emrClassificacaoLote INTO :m;
  IF (m > GEN_ID(SEQ_EMRCLASSIFICACAOLOTE, 0)) THEN
    EXECUTE STATEMENT 'ALTER SEQUENCE SEQ_EMRCLASSIFICACAOLOTE RESTART WITH ' || :m;
END^
SET TERM ; ^
@

[12/12/2026]
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE m INTEGER;
BEGIN
  -- One history row per farm, lot and phase: rows two users created at once go, the oldest stays.
  -- The unique key takes two rows with the same empty phase as the same row, so they match here too.
  DELETE FROM emrHistoricoLote H WHERE EXISTS (SELECT 1 FROM emrHistoricoLote O WHERE O.cdEmpresa IS NOT DISTINCT FROM H.cdEmpresa
    AND O.cdLote IS NOT DISTINCT FROM H.cdLote AND O.cdFase IS NOT DISTINCT FROM H.cdFase AND O.cdHistoricoLote < H.cdHistoricoLote);
  -- The goals key is taken from its generator: it starts past every key written before.
  SELECT COALESCE(MAX(cdMetaSuino), 0) FROM emrMetaSuino INTO :m;
  IF (m > GEN_ID(SEQ_EMRMETASUINO, 0)) THEN
    EXECUTE STATEMENT 'ALTER SEQUENCE SEQ_EMRMETASUINO RESTART WITH ' || :m;
  -- a database whose tables already carry the constraint keeps it
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS
                  WHERE RDB$CONSTRAINT_NAME = 'UNQ_EMRHISTORICOLOTE_LOTEFASE')) THEN
    EXECUTE STATEMENT 'ALTER TABLE emrHistoricoLote ADD CONSTRAINT UNQ_EMRHISTORICOLOTE_LOTEFASE UNIQUE (cdEmpresa, cdLote, cdFase)';
END^
SET TERM ; ^
@

[11/12/2026]
-- The work schedule's switch per task and the multiplier edition's two-letter sale classes reach
-- databases made before them (a new database has both from its tables); then the entry rows of
-- declassifications written into the wrong lot or phase move to the farm's declassified lot in
-- phase 7, each one logged. No other row changes.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EMRPLANILHATRABALHO'
                 AND RDB$FIELD_NAME = 'FLMOSTRAR')) THEN
    EXECUTE STATEMENT 'ALTER TABLE emrPlanilhaTrabalho ADD flMostrar VARCHAR(1) DEFAULT ''S''';
  IF (EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS RF INNER JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
             WHERE RF.RDB$RELATION_NAME = 'EMRMOVANIMAIS' AND RF.RDB$FIELD_NAME = 'FLTIPOVENDAMULT'
             AND F.RDB$CHARACTER_LENGTH < 2)) THEN
    EXECUTE STATEMENT 'ALTER TABLE emrMovAnimais ALTER COLUMN flTipoVendaMult TYPE VARCHAR(2)';
END^
EXECUTE BLOCK AS
DECLARE vEntrada INTEGER;
DECLARE vEmpresa INTEGER;
DECLARE vLoteAntes INTEGER;
DECLARE vFaseAntes INTEGER;
DECLARE vOrigem INTEGER;
DECLARE vDestino INTEGER;
BEGIN
  -- the exit row tells the origin lot and, in cdLote2, the declassified lot (else the farm's own)
  FOR SELECT E.cdMovAnimais, S.cdEmpresa, E.cdLote, E.cdFase, S.cdLote,
             IIF(S.cdLote2 <= -2000, S.cdLote2, -2000 - S.cdEmpresa)
      FROM emrMovAnimais S INNER JOIN emrMovAnimais E ON E.cdMovAnimais2 = S.cdMovAnimais
      WHERE S.flTipo = 'F' AND E.flTipo = 'F' AND S.qtAnimais < 0 AND E.qtAnimais > 0 AND S.cdRelacionado = 7
        AND S.cdEmpresa IS NOT NULL
        AND (E.cdFase IS DISTINCT FROM 7
             OR E.cdLote IS DISTINCT FROM IIF(S.cdLote2 <= -2000, S.cdLote2, -2000 - S.cdEmpresa))
      INTO :vEntrada, :vEmpresa, :vLoteAntes, :vFaseAntes, :vOrigem, :vDestino DO
  BEGIN
    UPDATE emrMovAnimais SET cdLote = :vDestino, cdLote2 = :vOrigem, cdFase = 7 WHERE cdMovAnimais = :vEntrada;
    INSERT INTO evdLog (cdLog, cdEmpresa, flOperacao, nmForm, nmTabela, ValorPK, dtRegistro, deInfo)
    VALUES (NEXT VALUE FOR SEQ_EVDLOG, :vEmpresa, 'A', 'ReleasesFB', 'emrMovAnimais', CAST(:vEntrada AS VARCHAR(20)),
            CURRENT_TIMESTAMP,
            'Desclassificação corrigida: entrada do lote ' || COALESCE(CAST(:vLoteAntes AS VARCHAR(20)), 'nulo') ||
            ' fase ' || COALESCE(CAST(:vFaseAntes AS VARCHAR(20)), 'nula') || ' passou ao lote ' ||
            CAST(:vDestino AS VARCHAR(20)) || ' fase 7');
  END
END^
SET TERM ; ^
@

[10/12/2026]
-- A dead, culled or sold animal keeps its ear tag with a mark and its number: 10 characters, the mark and up to 99999.
ALTER TABLE emrMatriz ALTER COLUMN Id1 TYPE VARCHAR(16);
ALTER TABLE emrReprodutor ALTER COLUMN Id1 TYPE VARCHAR(16);
EXECUTE SCRIPT "Esquema/LimitesValidacao.sql";
@

[09/12/2026]
-- the indexes the maternity movements, the covering pairs and the lot balances by phase are
-- read by; a database created from the schema already has them
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRMOVMATERNIDADE_PARTOORIG')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EMRMOVMATERNIDADE_PARTOORIG ON emrMovMaternidade (cdPartoOrigem)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRMOVMATERNIDADE_PARTODEST')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EMRMOVMATERNIDADE_PARTODEST ON emrMovMaternidade (cdPartoDestino)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRCOBERTURA_MATRIZCICLO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EMRCOBERTURA_MATRIZCICLO ON emrCobertura (cdMatriz, Ciclo)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMRMOVANIMAIS_LOTEFASE')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_EMRMOVANIMAIS_LOTEFASE ON emrMovAnimais (cdLote, cdFase)';
END^
SET TERM ; ^
@

[05/12/2026]
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE m INTEGER;
BEGIN
  SELECT COALESCE(MAX(cdEstoqueMatrizSituacaoIdeal), 0) FROM emrEstoqueMatrizSituacaoIdeal INTO :m;
  EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_EMRESTOQUEMATRIZSITIDEAL START WITH ' || :m;
  SELECT COALESCE(MAX(cdMovFinanceiraConfigParcelas), 0) FROM evdMovFinanceiraConfigParcelas INTO :m;
  EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_EVDMOVFINCONFIGPARCELAS START WITH ' || :m;
  SELECT COALESCE(MAX(cdFiltroFinanceiro), 0) FROM ecusUlmbrookFiltroFinanceiro INTO :m;
  EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_ECUSULMBROOKFILTROFIN START WITH ' || :m;
END^
SET TERM ; ^
@

[04/12/2026]
SET TERM ^ ;
EXECUTE SCRIPT "Procedimentos/sp_formatfloat.sql"^
EXECUTE SCRIPT "Procedimentos/sp_formatdate.sql"^
SET TERM ; ^
@

[03/12/2026]
EXECUTE SCRIPT "Esquema/LinhasIniciais.sql";
@

[02/12/2026]
EXECUTE SCRIPT "Esquema/Procedimentos.sql";
EXECUTE SCRIPT "Esquema/Gatilhos.sql";
@

[01/12/2026]
EXECUTE SCRIPT "Esquema/Geradores.sql";
EXECUTE SCRIPT "Esquema/Tabelas.sql";
EXECUTE SCRIPT "Esquema/Indices.sql";
EXECUTE SCRIPT "Esquema/ChavesEstrangeiras.sql";
@
