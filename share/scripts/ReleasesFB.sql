-- Release script of the Firebird database. Sections stand newest first: a release adds its own at the top,
-- a line "[dd/mm/yyyy]", its statements, and the end mark "@" on a line of its own. Each pending section runs
-- in one transaction and its date is recorded in emrRelease.DataScript. A section that creates tables commits
-- before rows go into them, so definitions and rows live in separate sections.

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
